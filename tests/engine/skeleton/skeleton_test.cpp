/*
 * Plays animations on a skeleton in a running world and checks the bones, the events and the
 * objects tied to bones. The fixture builds a skeleton whose bones have objects of their own, and
 * a kite that follows the tip bone. A test starts an animation through Play, lets frames pass and
 * then reads the bones or the list of event names. Frames last 1/60 s, so 15 of them are a quarter
 * of a second. The later tests turn on when a follower takes its place from its bone, which
 * depends on the late step and on the first read after it.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/bone_handle.h"
#include "support/world_test.h"

using testing::ElementsAre;

namespace {

class SkeletonTest : public WorldTest {
 protected:
  // This event handler is added before those of the tests, so a name is written down before a
  // test's own handler acts on it. The frame at the end lets the follower reach its bone before a
  // test begins.
  SkeletonTest() {
    Build("Stick: {position: [10, 0], skeleton: {file: stick, bones: follow}}\nKite: {follow: tip}");
    skeleton = World::Get("Stick")->Get<Skeleton>();
    skeleton->onEvent.Add([this](const std::string& name) { events.push_back(name); });
    RunFrames(1);
  }

  void Play(std::string_view name, bool loop = false, int track = 0) {
    skeleton->Play(*skeleton->GetRig()->FindAnimation(name), loop, track);
    // Advancing by no time poses the bones at once, so a test can read them without running a
    // frame.
    skeleton->Advance(0);
  }
  float Turn(std::string_view bone) const { return skeleton->Bones()[skeleton->BoneIndex(bone)].rotation; }

  Ref<Skeleton> skeleton;
  std::vector<std::string> events;
};

TEST_F(SkeletonTest, HigherTracksWinAndTouchOnlyWhatTheyKey) {
  // The higher track is started first, so the result can't come from the order of starting. Lean
  // would turn the arm to 20, yet wave's 90 stands, while the trunk keeps the 10 that lean gives
  // it.
  Play("wave", true, 11);
  Play("lean", true);
  RunFrames(15);
  EXPECT_NEAR(Turn("arm"), 90, 0.01);
  EXPECT_EQ(Turn("trunk"), 10);
}

TEST_F(SkeletonTest, APoseStaysUntilItIsReset) {
  Play("shut");
  // This replaces "shut" on the same track, but the eyes that it closed stay closed, even after
  // every track is cleared. Only ResetPose undoes them.
  Play("raise");
  RunFrames(30);
  skeleton->ClearAll();
  RunFrames(30);
  EXPECT_NEAR(Turn("arm"), 40, 0.01);
  EXPECT_TRUE(skeleton->IsShown("eyes_shut"));
  EXPECT_FALSE(skeleton->IsShown("eyes_open"));

  skeleton->ResetPose();
  EXPECT_EQ(Turn("arm"), 0);
  EXPECT_TRUE(skeleton->IsShown("eyes_open"));
}

TEST_F(SkeletonTest, AOneShotEmptiesItsTrackAFrameAfterItsEnd) {
  Play("raise");
  // "raise" lasts one second, so frame 60 lands on its end with the track still filled, and the
  // next frame empties it. The arm keeps its last turn of 80.
  RunFrames(60);
  EXPECT_EQ(skeleton->AnimationName(), "raise");
  RunFrames(1);
  EXPECT_EQ(skeleton->AnimationName(), "");
  EXPECT_EQ(Turn("arm"), 80);
}

TEST_F(SkeletonTest, EveryEventComesOnceAtAnyTimeScale) {
  for (const float scale : {0.5f, 1.f, 100.f, 1000.f}) {
    events.clear();
    // Time stands still while the animation starts, so the event at its very start has to come
    // once and not again when time moves on.
    skeleton->timeScale = 0;
    Play("raise", false, 7);
    RunFrames(5);
    EXPECT_THAT(events, ElementsAre("begin"));
    skeleton->timeScale = scale;
    // At half speed three seconds cover 1.5 s of animation, enough to reach the end. At 1000 a
    // single frame leaps some 16.7 s, far past it, and still no event may be skipped or doubled.
    RunSeconds(3);
    EXPECT_THAT(events, ElementsAre("begin", "middle", "done")) << scale;
  }
}

TEST_F(SkeletonTest, ALoopRaisesEveryLapThatAFramePasses) {
  skeleton->onLoop.Add([this](int) { events.emplace_back("wrap"); });
  // One frame now covers 150/60 = 2.5 s of animation, which takes in two whole laps and the start
  // of a third.
  skeleton->timeScale = 150;
  Play("wave", true);
  RunFrames(1);
  EXPECT_THAT(events, ElementsAre("begin", "done", "wrap", "begin", "done", "wrap", "begin"));
}

TEST_F(SkeletonTest, AHandlerMayReplaceTheAnimationOrDestroyTheSkeleton) {
  skeleton->onEvent.Add([this](const std::string& name) {
    if (name == "middle") Play("tick");
    if (name == "tick") skeleton->object->DestroyNow();
  });
  // A frame covers about 1.67 s, more than the whole of "raise", so its middle and its end fall
  // into the same step. Since the handler replaces the animation at the middle, "done" must not
  // follow.
  skeleton->timeScale = 100;
  Play("raise");
  RunFrames(3);
  EXPECT_THAT(events, ElementsAre("begin", "middle", "tick"));
  EXPECT_FALSE(skeleton);
}

TEST_F(SkeletonTest, ASkinChangesUnderARunningAnimation) {
  Play("raise");
  RunFrames(30);
  EXPECT_FALSE(skeleton->IsShown("hat"));
  skeleton->SetSkin("hatted");
  // The skin shows at once, with no frame in between, and the arm keeps the turn it had halfway
  // through "raise".
  EXPECT_TRUE(skeleton->IsShown("hat"));
  EXPECT_NEAR(Turn("arm"), 40, 0.01);
  Play("shut", false, 1);
  EXPECT_FALSE(skeleton->IsShown("hat"));
  EXPECT_THROW(skeleton->SetSkin("crowned"), std::invalid_argument);
}

TEST_F(SkeletonTest, AHandleFollowsItsBoneOrOverridesIt) {
  const Ref<Object> arm = skeleton->object->Child("Bones-Root/root/trunk/arm");
  Play("lean", true);
  RunFrames(1);
  EXPECT_EQ(arm->LocalRotation(), 20);

  arm->Get<BoneHandle>()->mode = BoneHandle::Mode::Override;
  arm->SetLocalRotation(-70);
  RunFrames(1);
  // In Override mode the object drives the bone: lean still asks for 20, but the object's -70
  // wins.
  EXPECT_EQ(Turn("arm"), -70);

  arm->Get<BoneHandle>()->mode = BoneHandle::Mode::Follow;
  RunFrames(1);
  EXPECT_EQ(Turn("arm"), 20);
}

TEST_F(SkeletonTest, AFollowerRidesAMirroredBoneAndCanBeRebound) {
  const Ref<Object> kite = World::Get("Kite");
  EXPECT_NEAR(kite->Position().x, 12, 0.001);

  skeleton->object->SetLocalScale(Vec2(-1, 1));
  kite->Get<BoneFollower>()->followRotation = true;
  Play("wave", true);
  RunFrames(15);
  EXPECT_NEAR(kite->Position().y, 3, 0.001);
  // The bone stands at 90 after a quarter of a second, and under the mirrored scale a turn counts
  // the other way. DeltaAngle lets equal angles match whichever way they are written, such as 270
  // for -90.
  EXPECT_NEAR(DeltaAngle(kite->Rotation(), -90), 0, 0.01);

  Build("Other: {position: [-5, 0], skeleton: stick}");
  kite->Get<BoneFollower>()->Bind("Other", "arm");
  RunFrames(1);
  EXPECT_NEAR(kite->Position().x, -5, 0.001);
}

TEST_F(SkeletonTest, AFollowerScalesWithItsBoneTimesItsMultiplier) {
  const Ref<BoneFollower> follower = World::Get("Kite")->Get<BoneFollower>();
  follower->followScale = true;
  // At rest the bone's scale is 1, so the object gets 1/1.2, about 0.83. When "grow" doubles the
  // bone it gets about 1.67.
  follower->scaleMultiplier = Vec2(1 / 1.2f);
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 1 / 1.2f, 0.001);

  Play("grow");
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 2 / 1.2f, 0.001);
  EXPECT_NEAR(follower->object->LocalScale().y, 2 / 1.2f, 0.001);

  follower->scaleMultiplier = Vec2(1);
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 2, 0.001);
}

// A follower's object is placed when its place is first read after the late step, from the bone as it is then, and
// stays so until the next late step. A drawing in between changes nothing that the logic reads.
TEST_F(SkeletonTest, AFollowerIsPlacedWhereItsBoneIsWhenItIsFirstRead) {
  const Ref<Object> kite = World::Get("Kite");
  const auto tip = [&] { return skeleton->BonePosition("tip"); };
  const auto at = [&](Vec2 place) { return glm::distance(Vec2(kite->Position()), place) < 1e-4f; };
  for (const bool drawn : {false, true}) {
    Play("wave", true);
    RunFrames(15);
    const Vec2 waving = tip();
    if (drawn) {
      // The drawing lasts to the end of this block. The place read within it must not count as the
      // first read, or the kite would still be at the waving place below.
      const Object::Drawing drawing;
      EXPECT_TRUE(at(waving));
    }
    Play("lean");
    const Vec2 leaning = tip();
    // The two places must lie clearly apart, or the checks that follow couldn't tell them from
    // each other.
    EXPECT_GT(glm::distance(waving, leaning), 0.1f);
    EXPECT_TRUE(at(leaning)) << drawn;
    Play("wave", true);
    // The place was read just above, so the bone's new move has no effect until the next late
    // step.
    EXPECT_TRUE(at(leaning)) << drawn;
    RunFrames(1);
    EXPECT_TRUE(at(tip())) << drawn;
  }
}

TEST_F(SkeletonTest, AnOwedPlaceIsPaidBeforeItIsWrittenOrLeft) {
  const Ref<Object> kite = World::Get("Kite");
  const Ref<Object> string = World::Create("String", kite);
  string->SetLocalPosition({0, -1, 0});
  Play("wave", true);
  RunFrames(15);
  const Vec2 tip = skeleton->BonePosition("tip");
  // Reading the child first makes its parent take the owed place, since the child's position is
  // worked out from it.
  EXPECT_NEAR(glm::distance(Vec2(string->Position()), tip + Vec2(0, -1)), 0, 1e-4f);

  RunFrames(1);
  // Writing the scale must not lose the position still owed: the kite ends up both at the tip and
  // scaled.
  kite->SetLocalScale(Vec2(2));
  EXPECT_NEAR(glm::distance(Vec2(kite->Position()), skeleton->BonePosition("tip")), 0, 1e-4f);
  EXPECT_EQ(kite->LocalScale(), Vec3(2, 2, 1));

  RunFrames(1);
  const Vec2 left = skeleton->BonePosition("tip");
  // Disabling the follower settles the owed place first, and after that the bone's moves no longer
  // reach the kite.
  kite->Get<BoneFollower>()->SetEnabled(false);
  Play("lean");
  RunFrames(5);
  EXPECT_NEAR(glm::distance(Vec2(kite->Position()), left), 0, 1e-4f);
}

TEST_F(SkeletonTest, AHandleTakesItsBoneWhenReadWhileEventsComeOnTime) {
  const Ref<Object> arm = skeleton->object->Child("Bones-Root/root/trunk/arm");
  Play("raise", false, 7);
  // Nothing reads the arm's object in these 33 frames, yet the events come as they fall due. The
  // first read then finds the bone's present turn.
  RunSeconds(0.55f);
  EXPECT_THAT(events, ElementsAre("begin", "middle"));
  EXPECT_NEAR(arm->LocalRotation(), Turn("arm"), 1e-4f);
  RunSeconds(0.5f);
  EXPECT_THAT(events, ElementsAre("begin", "middle", "done"));
  EXPECT_NEAR(arm->Rotation(), 80, 1e-3f);
}

}  // namespace
