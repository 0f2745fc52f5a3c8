/*
 * Drives the dream hints and the speech and thought bubbles through a small level with a boy, a
 * sleeper and several subrooms. A dream is started through Hints(), holds the input while it
 * opens, and then waits for a press and release of the mouse before it closes; the tests feed that
 * input and read the picture shown in the bubble. Bubbles are also opened directly through the
 * bubble manager, with time limits, callbacks and slides. Much depends on elapsed time, since a
 * picture counts as shown only when it is fully opaque.
 */
#include "chapters/chapter.h"
#include "core/scenes/init_managers.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/world_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class HintsTest : public WorldTest {
 protected:
  HintsTest() { Enter(); }

  // Tests also call this in the middle, to start again from a fresh level with no dream or bubble
  // left over.
  static void Enter() {
    LoadLevel("test_hints");
    RunSeconds(2);
  }
  // Points three units to the right of the boy and sets the button. The button keeps that state
  // until the next call, so a release takes a second call with false, and a walk that follows ends
  // about 3 further right.
  static void Hold(bool held, float seconds) {
    Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(Boy()->object->Position() + Vec3(3, 0, 0)));
    Input::Feed::Button(MouseButton::Left, held);
    RunSeconds(seconds);
  }
  // Bubbles share one name, so with two open this finds one of them, and with none it gives null.
  static Ref<Object> Bubble() { return World::Find("Bubble(Clone)"); }
  // Empty unless one is fully shown.
  static std::string Picture() {
    const Ref<SpriteRenderer> hint = Bubble() ? Bubble()->Child("Mesh/hint")->Get<SpriteRenderer>() : nullptr;
    return hint && hint->sprite && hint->color.a == 1 ? hint->sprite->name : "";
  }
  static Ref<Object> Sleeper() { return World::Get("Sleeper"); }
  // From here on the dream plays on the sleeper with its own animation names and on track 1, so
  // checks of what it plays have to name that track.
  static Ref<AnimationsFramework> LendToSleeper() {
    const Ref<AnimationsFramework> animations = Sleeper()->Get<AnimationsFramework>();
    Hints()->SetBodyToGameObject(Sleeper(), animations,
                                 {.start = "doze", .reverse = "wake", .startPose = "stretch", .track = 1});
    return animations;
  }
  static void DreamFor(float seconds) {
    Hints()->StartDream();
    RunSeconds(seconds);
  }
};

TEST_F(HintsTest, StepsAreForgottenByNameOnEveryBodyThatSharesThem) {
  Build("Twin: {use: Glimkin}");
  RunFrames(1);
  const Ref<DreamHintManager> twin = World::Get("Twin")->Get<DreamHintManager>();
  twin->CloneDreamsFrom(Boy());
  EXPECT_EQ(Hints()->CurrentDreamName(), "hint01_key");

  twin->ForgetDream("hint01_key");
  ForgetHint("hint01_key");
  EXPECT_EQ(Hints()->CurrentDreamName(), "hint02_door");
  // The name inside01 belongs to a subroom's own dream and is not part of the ordinary series, so
  // this is an error. ForgetDream2 in turn does not know hint02_door. Forgetting hint01_key a
  // second time above is not reported.
  ForgetHint("inside01");
  Hints()->ForgetDream2("hint02_door");
  EXPECT_THAT(TakeErrors(), ElementsAre("ForgetDream(inside01)  hint doesn't exist",
                                        "ForgetDream2(hint02_door)  hint doesn't exist"));

  ForgetHint("hint02_door");
  // The hint was forgotten through the boy, yet the twin has none left either, as both share the
  // steps. With nothing to show, StartDream must not lock the input, for no dream would come to an
  // end and free it.
  EXPECT_EQ(twin->CurrentDreamName(), "");
  Hints()->StartDream();
  EXPECT_FALSE(IsInputLocked());
}

TEST_F(HintsTest, ADreamLastsUntilTheReleaseAndHoldsBackTheWalk) {
  DreamFor(0.1f);
  EXPECT_TRUE(IsInputLocked());
  RunSeconds(6);
  EXPECT_EQ(Picture(), "hint01_key");
  EXPECT_TRUE(Boy()->animations->IsPlaying("dream_loop"));
  // The input is locked while the dream opens and free once the picture is up, since the player
  // needs the mouse to end it.
  EXPECT_FALSE(IsInputLocked());

  const float x = Boy()->object->Position().x;
  Hold(true, 1);
  EXPECT_EQ(Picture(), "hint01_key");
  Hold(false, 0.3f);
  EXPECT_TRUE(Boy()->animations->IsPlaying("dream_reverse"));
  EXPECT_TRUE(IsInputLocked());
  // The press and release count for the dream, so the boy has not moved yet. The walk to the same
  // point is made after he wakes, which is why he ends near x + 3 below.
  EXPECT_EQ(Boy()->object->Position().x, x);

  RunSeconds(4);
  EXPECT_FALSE(Hints()->IsDreaming() || Hints()->show || Bubble() || IsInputLocked());
  EXPECT_NEAR(Boy()->object->Position().x, x + 3, 0.2f);
  EXPECT_FLOAT_EQ(HeadLight()->valueFade, 1);
}

TEST_F(HintsTest, ACancelledDreamLeavesTheLockOfWhatCancelledIt) {
  DreamFor(6);
  // This lock is taken while the dream is open. Cancelling must release just what the dream itself
  // holds, so one holder is left at the end.
  const InputLock lock;
  Hints()->CancelDreamHint();
  RunSeconds(1);

  EXPECT_FALSE(Hints()->IsDreaming() || Hints()->show || Bubble());
  EXPECT_EQ(CursorManager::LockHolders().size(), 1u);
}

TEST_F(HintsTest, DreamsStayDisabledUntilTheNextLevel) {
  DreamHintManager::SetDreamEnabled(false);
  DreamFor(1);
  EXPECT_FALSE(Hints()->IsDreaming());

  Enter();
  DreamFor(1);
  EXPECT_TRUE(Hints()->IsDreaming());
}

TEST_F(HintsTest, TheSubroomDecidesWhereAndWhatHeDreams) {
  EnterSubroom("Subroom_Painting");
  RunSeconds(3);
  DreamFor(6);
  // The painting's subroom sends him to the main room for his dream. The inside one, further down,
  // has a hint of its own: DreamToShow gives that, while CurrentDreamName stays at the ordinary
  // series.
  EXPECT_TRUE(MainRoom()->IsCurrent());
  EXPECT_EQ(Picture(), "hint01_key");

  Hints()->CancelDreamHint();
  EnterSubroom("Subroom_Inside");
  RunSeconds(3);
  EXPECT_EQ(Hints()->DreamToShow(), "inside01");
  EXPECT_EQ(Hints()->CurrentDreamName(), "hint01_key");
  DreamFor(6);
  EXPECT_EQ(Picture(), "inside01");
}

TEST_F(HintsTest, ALentBodyFinishesWhatItDoesAndDreamsInItsOwnWay) {
  const Ref<AnimationsFramework> sleeper = LendToSleeper();
  bool hiding = true;
  DreamHintManager::isHiding.Add(sleeper, [&] { return hiding; });
  DreamHintManager::onLeaveHiding.Add(sleeper, [&] { hiding = false; });
  // The looping animation holds the dream back: he has left his hiding place after 4 s, but no
  // bubble is open. Once the start pose is set, the dream goes on without a second StartDream.
  sleeper->Loop("electrocute_loop");
  DreamFor(4);
  EXPECT_FALSE(hiding);
  EXPECT_FALSE(Bubble());

  sleeper->SetStartPose();
  RunSeconds(3);
  EXPECT_EQ(Picture(), "hint01_key");
  EXPECT_EQ(Bubble()->Position(), Vec3(4, -3, -8.81f));
  EXPECT_TRUE(sleeper->IsPlaying("dream_loop", 1));
  EXPECT_TRUE(MainRoom()->IsCameraMoved());

  Hold(true, 0.1f);
  Hold(false, 3);
  EXPECT_TRUE(sleeper->IsPlaying("stretch", 1));
  EXPECT_FALSE(Hints()->IsDreaming() || MainRoom()->IsCameraMoved() || IsInputLocked());
}

TEST_F(HintsTest, TheLightComesBackAfterADreamUnlessItIsDayOrHisBodyKeepsItDim) {
  struct Case {
    bool daylight, keepingBody;
    float light;
  };
  // By day the light does not breathe in the dream either; otherwise the last breath leaves it at a half.
  for (const Case& each : {Case{false, false, 1}, Case{true, false, 0.3f}, Case{false, true, 0.5f}}) {
    Enter();
    Globals::managers->Get<InitManagers>()->daylight = each.daylight;
    Boy()->keepsLightAfterDream = each.keepingBody;
    // The light starts at 0.3, a value that neither the full light nor the last breath gives, so
    // the three outcomes can be told apart: 1 when it comes back, 0.3 when it was left alone by
    // day, and 0.5 when the body keeps it.
    HeadLight()->StartFade(0.3f, 0);
    DreamFor(6);
    Hold(true, 0.1f);
    Hold(false, 4);
    ASSERT_FALSE(Hints()->IsDreaming());
    EXPECT_FLOAT_EQ(HeadLight()->valueFade, each.light) << each.daylight << each.keepingBody;
  }
}

TEST_F(HintsTest, ABubbleClosesWhenItsTimeIsUpOrItsOwnerWalks) {
  Say(Sleeper(), "love", 1);
  // The picture is still fully shown at 1.2 s although the bubble was given one second, so that
  // time does not run from the call. By 2.2 s it is gone, and stopping it then returns false.
  RunSeconds(1.2f);
  EXPECT_EQ(Picture(), "love");
  RunSeconds(1);
  EXPECT_FALSE(Bubble() || Globals::bubblesManager->StopBubble("love"));

  Think(Boy()->object, "doubt", BubbleManager::kUntilStopped);
  Say(Sleeper(), "love", BubbleManager::kUntilStopped);
  RunSeconds(10);
  EXPECT_EQ(Picture(), "doubt");
  // Two bubbles are open here. Walking closes the boy's own, and the sleeper's stays.
  Boy()->OrderTo(Vec2(0, -5));
  RunSeconds(1);
  EXPECT_FALSE(Globals::bubblesManager->IsBubbleInProgress("doubt"));
  EXPECT_EQ(Picture(), "love");
}

TEST_F(HintsTest, HisBubbleOpensTowardsTheMiddleAndItsPictureIsNeverMirrored) {
  for (const float side : {1.f, -1.f}) {
    Boy()->object->SetX(-9 * side);
    RunFrames(2);
    // Null in the first round. In the second it is the bubble of the first, which the new one has
    // to replace.
    const Ref<Object> older = Bubble();
    Think(Boy()->object, "doubt", BubbleManager::kUntilStopped);
    RunSeconds(2);

    EXPECT_FALSE(older);
    EXPECT_EQ(Sign(Bubble()->LocalScale().x), side);
    const Ref<Object> hint = Bubble()->Child("Mesh/hint");
    EXPECT_GT((hint->Position().x - Boy()->object->Position().x) * side, 3);
    // The bubble may be mirrored through a negative x scale, so its y scale serves as the size
    // without a sign. The picture's world axes have to match it, which means that it is turned
    // back inside a mirrored bubble.
    EXPECT_NEAR(hint->ToWorld().x.x, Bubble()->LocalScale().y, 0.05f);
    EXPECT_NEAR(hint->ToWorld().y.y, Bubble()->LocalScale().y, 0.05f);
  }
}

// However near an edge of the view it opens, the whole bubble is seen, and it stays in as the view moves on.
TEST_F(HintsTest, ABubbleOpensWhollyInTheViewAndStaysIn) {
  struct Case {
    const char* owner;
    Vec2 fromTopLeft;  // where its anchor lies, his head or the helper, from the view's top left corner
  };
  for (const Case& each : {Case{"Glimkin", {7, -1}}, Case{"Glimkin", {0.5f, -0.3f}}, Case{"Sleeper", {0.3f, -0.2f}}}) {
    Enter();
    const Ref<Object> owner = World::Get(each.owner);
    const Ref<Object> anchor =
        owner == Boy()->object ? Boy()->GetHeadHelper() : owner->Child("Helpers/CenterBubbleHelper");
    const Rect view = Camera::Main()->View();
    // Shifts the owner by the distance between its anchor and the wanted point, so that the anchor
    // and not the owner's origin lands at fromTopLeft from the corner.
    owner->SetPosition(Vec2(owner->Position()) + Vec2(view.min.x, view.max.y) + each.fromTopLeft -
                       Vec2(anchor->Position()));
    Think(owner, "doubt");
    RunSeconds(2);
    ASSERT_EQ(Picture(), "doubt") << each.owner;
    const Rect painted = PaintedBounds(Bubble()).value();
    const Rect now = Camera::Main()->View();
    EXPECT_TRUE(now.Contains(painted.min) && now.Contains(painted.max)) << each.owner << " " << each.fromTopLeft.x;

    MainRoom()->MoveCamera(Camera::Main()->object->Position() + Vec3(0, -1, 0), 0.5f);
    RunSeconds(1);
    // Makes sure that the view really went down by almost a full unit. If it had stayed, the check
    // below would hold without the bubble having moved.
    ASSERT_LT(Camera::Main()->View().max.y, now.max.y - 0.9f);
    EXPECT_LE(PaintedBounds(Bubble())->max.y, Camera::Main()->View().max.y) << each.owner;
  }
}

TEST_F(HintsTest, CallbacksFillABubbleWithoutAPicture) {
  std::vector<std::string> calls;
  const BubbleCallbacks callbacks{
      .fadeIn = [&](Ref<Object> hint, auto picture, float) { calls.push_back(picture ? "picture" : hint->name); },
      .fadeOut = [&](Ref<Object>, float time) { calls.push_back(fmt::format("out {}", time)); },
      .idle = [&](Ref<Object>, Ref<Object> owner) { calls.push_back(owner->name); }};
  for (const float time : {0.5f, BubbleManager::kUntilStopped}) {
    Globals::bubblesManager->StartBubble("bugs", Sleeper(), BubbleType::Thought, time, callbacks);
    RunSeconds(3);
  }

  // There is no picture 'bugs', so fadeIn gets an empty one and records the name of the hint
  // object. The first bubble closes after its half second without reaching idle; the second stays
  // open, so it reaches idle and has no fade out.
  EXPECT_THAT(calls, ElementsAre("hint", "out 0.2", "hint", "Sleeper"));
}

TEST_F(HintsTest, ASlideshowShowsEachPictureInTurnAndStopsWithItsBubble) {
  std::vector<std::string> shown;
  bool ended = false;
  const auto show = [&](Ref<Object> hint, Ref<Object>) {
    // The hint and the flag are passed as parameters and not captured. A coroutine copies its
    // parameters into its own frame, while captures live in the lambda object, which is gone after
    // this statement although the sequence still runs.
    Globals::bubblesManager->Run([](Ref<Object> shownHint, bool* over) -> Sequence {
      co_await BubbleManager::ShowSlides(shownHint, BubbleType::Speach, {"question", "alarm"},
                                         {.shown = 1, .fade = 0.25f});
      *over = true;
    }(hint, &ended));
  };
  Globals::bubblesManager->StartBubble("love", Sleeper(), BubbleType::Speach, BubbleManager::kUntilStopped,
                                       {.idle = show});
  for (int frame = 0; frame < 8 * 60 && !ended; ++frame) {
    RunFrames(1);
    // Sampled in every frame and noted just when it changes. During a fade the picture reads as
    // empty, so a half-shown slide is not counted.
    if (const std::string now = Picture(); !now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
  }
  EXPECT_TRUE(ended);
  EXPECT_THAT(shown, ElementsAre("love", "question", "alarm"));
  EXPECT_EQ(Picture(), "alarm");

  ended = false;
  Globals::bubblesManager->StartBubble("love", Sleeper(), BubbleType::Speach, BubbleManager::kUntilStopped,
                                       {.idle = show});
  RunSeconds(2.5f);
  // Stopping the bubble must also bring the slideshow to its end, so that its sequence does not
  // wait on for a bubble that is gone.
  StopBubble("love");
  RunSeconds(5);
  EXPECT_FALSE(Bubble());
  EXPECT_TRUE(ended);
}

TEST_F(HintsTest, ABubbleWithoutAnchorOrPictureIsAnErrorAndDoesNotOpen) {
  Say(World::Get("Background"), "love", 1);
  // The same name works in a spoken bubble, so pictures are looked up by bubble type as well as by
  // name.
  Think(Sleeper(), "love", 1);

  EXPECT_THAT(TakeErrors(), ElementsAre("StartBubble: There is no helper for the bubble! (from: Background)",
                                        HasSubstr("no picture 'love'")));
  EXPECT_FALSE(Bubble() || Globals::bubblesManager->IsBubbleInProgress("love"));
}

TEST_F(HintsTest, ACheckpointBringsBackWhatWasUnsolved) {
  ForgetHint("hint01_key");
  Globals::SaveGame("Key");
  RunSeconds(1);
  // This one is forgotten after the save, so loading brings it back, while hint01_key, forgotten
  // before the save, stays solved.
  ForgetHint("hint02_door");

  Enter();
  Globals::LoadGame();
  RunSeconds(1);
  EXPECT_EQ(Hints()->CurrentDreamName(), "hint02_door");
}

TEST_F(HintsTest, ACloseUpMayChooseTheSubroomOfTheDream) {
  EnterSubroom("Subroom_Peephole");
  RunSeconds(3);
  DreamFor(6);
  // Unlike the painting, this close-up leads to the inside subroom and not to the main room, and
  // the hint shown is the one of that subroom.
  EXPECT_TRUE(Subroom("Subroom_Inside")->IsCurrent());
  EXPECT_EQ(Picture(), "inside01");
  EXPECT_FALSE(IsInputLocked());
}

TEST_F(HintsTest, TheLoneHeadComesToRestBeforeItDreams) {
  const Ref<Body2D> head = Boy()->object->Add<Body2D>();
  // Without gravity just the drag slows the head. It is still rolling after one second, so the
  // dream waits, and it begins in the next second without being asked for again.
  head->gravityScale = 0;
  head->drag = 2;
  head->velocity = {2, 0};
  Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Roll);
  DreamFor(1);
  EXPECT_FALSE(Hints()->show);
  RunSeconds(1);
  EXPECT_TRUE(Hints()->show);
}

using DreamBreathTest = WorldTest;

// The fish that the head takes later breathes his light in a dream as the head did.
TEST_F(DreamBreathTest, ABodyTakenLaterBreathesInHisDreamsToo) {
  LoadLevel("test_drain");
  RunSeconds(1);
  Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Swim);
  RunFrames(2);
  // The loop is played directly and not through StartDream, so the light has to follow the
  // animations of the body that is shown after the switch, not those of the head before it.
  Boy()->ShownAnimations()->Loop("dream_loop");
  RunSeconds(1.5f);
  EXPECT_LT(HeadLight()->valueFade, 0.9f);
}

}  // namespace
