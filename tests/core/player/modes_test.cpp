/*
 * Tries the ways in which he can move: rolling as a head, hovering on a jet, swimming, flying and
 * climbing as a spider, and handing his part to another body. A test enters a room, switches the
 * mode where needed, steers by tap or stick and then reads place, angle, speed and animation. Head
 * and fish are drawn by frameworks other than his own, so several tests search the log for the
 * warning that the wrong one was posed. Mode settings such as MoveVomit and MoveFly are reached
 * through the class, not through one body.
 */
#include "core/player/move_fly.h"
#include "core/player/move_head.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

using Mode = AGlimkin::MoveTypeEnum;

class ModesTest : public PlayerTest {
 protected:
  static Ref<Body2D> Body() { return Boy()->object->Get<Body2D>(); }
  // Without gravity, with its old speed cleared and lifted to height 0, the body floats where it
  // is put. That is done before the switch, so that the fish starts from rest at (-6, 0), the
  // place from which the tests reckon.
  static void BecomeFish() {
    Enter("test_drain");
    Body()->gravityScale = 0;
    Body()->velocity = {};
    Body()->drag = 1;
    Boy()->object->SetY(0);
    Boy()->SwitchMode(Mode::Swim);
  }
};

}  // namespace

TEST_F(ModesTest, TheHeadRollsToAnItemAndGivesUpAtAWall) {
  Enter("test_drain");
  TapOn("Grate");
  RunSeconds(0.4f);
  EXPECT_LT(DeltaAngle(0, Boy()->object->Rotation()), -45) << "clockwise";
  Settle();
  EXPECT_EQ(Visits("Grate"), 1);
  EXPECT_THAT(Place(), IsNear(Vec2(0, -4), 0.3f));
  EXPECT_TRUE(Body()->fixedAngle);

  Tap({-12, -4});
  Settle();
  // The tap lies beyond the wall. He has to give up and come to rest there, or Settle would wait
  // for an arrival that cannot happen.
  EXPECT_NEAR(Place().x, -8.5f, 0.1f);
  EXPECT_GT(Boy()->object->LocalScale().x, 0) << "never mirrored";
}

TEST_F(ModesTest, TheHeadThatLiesOnTheStandPointComesUpToTheItemAtOnce) {
  Enter("test_drain");
  Settle();
  // The stand point exactly under him, as an item leaves him that has put him on its own.
  const Ref<Object> stand = MainRoom()->Item("Grate")->GetStandHelper();
  // Only x and y are taken from him; the stand point keeps its own depth.
  stand->SetPosition(Vec3(Place(), stand->Position().z));
  const Vec2 before = Place();
  // Twice, because the second visit also begins with no way to go. A visit that depended on a walk
  // being finished would not be counted.
  for (int visit = 1; visit <= 2; ++visit) {
    TapOn("Grate");
    RunSeconds(0.2f);
    EXPECT_EQ(Visits("Grate"), visit);
    EXPECT_FALSE(Boy()->IsWalking());
    EXPECT_THAT(Place(), IsNear(before, 0.05f)) << "he stays where he lies";
  }
}

TEST_F(ModesTest, ACheckpointWrittenAsTheHeadRollsBringsHimBackAtRestAndPosesTheHead) {
  Enter("test_drain");
  Settle();
  Tap({12, -4});
  RunSeconds(0.6f);
  ASSERT_TRUE(Boy()->IsWalking());
  ASSERT_GT(Body()->velocity.x, 0.5f) << "on his way";
  const Vec2 saved = Place();
  // Messages from the first stay are dropped, so that the search at the end sees only what the
  // loading causes.
  logged.clear();

  // This room's scene does not ask for the checkpoint by itself; a level asks once it has begun.
  Globals::SaveGame("Rolling");
  // The level is loaded afresh and given a frame to begin before the checkpoint is applied. The
  // saved place was passed at speed, so place and rest are checked apart: a velocity or walk
  // brought back with it would carry him on.
  LoadLevel("test_drain");
  RunFrames(1);
  ASSERT_TRUE(Globals::LoadGame());
  RunSeconds(1.5f);
  EXPECT_THAT(Place(), IsNear(saved, 0.1f)) << "where the checkpoint was written";
  EXPECT_FALSE(Boy()->IsWalking());
  EXPECT_NEAR(Body()->velocity.x, 0, 0.01f);
  EXPECT_FALSE(std::ranges::any_of(
      logged, [](const std::string& line) { return line.find("skeletonAnimation = null") != std::string::npos; }));
}

TEST_F(ModesTest, TheHeadRollsAndPicksByPad) {
  Enter("test_drain");
  TakePad();
  PushStick({1, 0});
  // Stops him short of the grate at x = 0, yet near enough for the action button to pick it.
  ASSERT_TRUE(RunUntil([] { return Place().x > -1.5f; }));
  PushStick({});
  PressAction();
  Settle();
  EXPECT_EQ(Visits("Grate"), 1);
}

TEST_F(ModesTest, TheHeadHoversOnItsJetAndFliesLevel) {
  Enter("test_drain");
  Body()->drag = 1;
  Boy()->SwitchMode(Mode::Vomit);
  // Long enough for the bobbing on the jet to die down under the drag.
  RunSeconds(10);
  // Where the jet's push of 90 / 7 for each unit below 3.5 bears its weight.
  const float height = 3.5f - 0.5f * 9.81f * 7 / 90;
  // His weight of 0.5 * 9.81 = 4.905 is borne at 4.905 * 7 / 90, about 0.38, below 3.5, so he
  // hovers some 3.12 above the floor.
  EXPECT_NEAR(AGlimkin::MoveVomit.distanceToGround, height, 0.1f);
  EXPECT_THAT(AGlimkin::MoveVomit.hitPoint, IsNear(Vec2(-6, -5), 0.05f));

  Tap({5, 3});
  EXPECT_NEAR(Body()->velocity.x, 4, 0.1f);
  Settle();
  // The floor lies at -5, so his height is about -1.88. The tap's own height of 3 is ignored: he
  // flies level.
  EXPECT_THAT(Place(), IsNear(Vec2(5, height - 5), 0.2f));
  Tap({2, 3});
  EXPECT_LT(Boy()->object->LocalScale().x, 0);
}

TEST_F(ModesTest, AFlightThatCannotArriveEnds) {
  Enter("test_drain");
  Body()->drag = 1;
  Boy()->SwitchMode(Mode::Vomit);
  RunSeconds(3);
  // The order matters: the first flight leaves him at the wall, and the second starts from there
  // with a target only 0.3 away.
  for (const float aside : {-8.f, 0.3f}) {
    Boy()->StartMoveSystem(Vec2(Place().x + aside, 0));  // beyond the wall, and too near to set off
    ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking(); }, 3)) << aside;
    // He is still off the target in x, so the flight was ended and did not arrive.
    EXPECT_GT(std::abs(Boy()->MoveSystem()->targetPosition.x - Place().x), 0.1f);
  }
  EXPECT_NEAR(Place().x, -9.5f + 1, 0.2f) << "against the wall";
}

TEST_F(ModesTest, TheFishSwimsButNotAgainstTheWind) {
  BecomeFish();
  Tap({3, 3});
  EXPECT_TRUE(World::Get("skel_3_01_glimkin_fish2")->Get<AnimationsFramework>()->IsPlaying("swim"));
  Settle();
  EXPECT_THAT(Place(), IsNear(Vec2(3, 3), 0.05f));
  // No idle animation has been named for the fish, so nothing plays once it rests.
  EXPECT_EQ(Playing(), "");

  Boy()->MoveSystem()->StartWindForce(MainRoom(), 200, {1, 0}, 1);
  Tap({-5, 3});
  // Against the wind he turns towards the tap but does not set out. In the second that follows,
  // the wind drives him right from x = 3 and then ends.
  EXPECT_FALSE(Boy()->IsWalking());
  EXPECT_EQ(Boy()->Facing(), Glimkin::kLeft);
  RunSeconds(1);
  EXPECT_GT(Place().x, 3.5f);
  EXPECT_FALSE(Boy()->MoveSystem()->windForceInProgress);

  Boy()->MoveSystem()->EventDeath();
  EXPECT_TRUE(Boy()->gameOverCoroutineInProgress);
  // A little gravity comes back at death, so that the body sinks.
  EXPECT_EQ(Body()->gravityScale, 0.1f);
}

// His own framework has no skeleton here, so posing it instead would warn at every stop.
TEST_F(ModesTest, AStopPosesTheHeadOrTheFishThatHeIs) {
  Enter("test_drain");
  // Searches the whole log, which is not cleared in this test, so a warning from any earlier step
  // also fails the later checks.
  const auto warnedOfNoSkeleton = [this] {
    return std::ranges::any_of(
        logged, [](const std::string& line) { return line.find("skeletonAnimation = null") != std::string::npos; });
  };
  TapOn("Grate");
  Settle();
  Boy()->StopMove();
  EXPECT_FALSE(warnedOfNoSkeleton());

  BecomeFish();
  // From here on there is an idle to rest in, so both the arrival and StopMove must leave "swim"
  // playing.
  Boy()->MoveSystem()->idleAnimationName = "swim";
  Tap({3, 3});
  Settle();
  EXPECT_EQ(Playing(), "swim") << "the idle that he rests in";
  Boy()->StopMove();
  EXPECT_EQ(Playing(), "swim");
  EXPECT_FALSE(warnedOfNoSkeleton());

  bool heard = false;
  // Asked for through him although the fish plays the animation, so the listener has to reach the
  // fish's framework.
  OnBoyEvent("stroke", Boy().Get(), [&heard] { heard = true; });
  BoyRests();
  BoyLoops("swim");
  EXPECT_TRUE(World::Get("skel_3_01_glimkin_fish2")->Get<AnimationsFramework>()->IsPlaying("swim"));
  RunSeconds(0.5f);
  EXPECT_TRUE(heard) << "the fish's event";
  EXPECT_FALSE(warnedOfNoSkeleton());
}

TEST_F(ModesTest, TheFishSwimsByPad) {
  BecomeFish();
  TakePad();
  PushStick({0, 1});
  RunSeconds(1);
  EXPECT_EQ(Playing(), "swim");
  // The stick alone lifts him 3.5 in one second from height 0, with no drift in x.
  EXPECT_THAT(Place(), IsNear(Vec2(-6, 3.5f), 0.1f));
}

TEST_F(ModesTest, TheFlierTiltsOnHisWayAndLevelsOut) {
  Enter("test_gym");
  Boy()->SwitchMode(Mode::Fly);
  TapOn("Bell");
  RunSeconds(1);
  // The tilt is 0.3 radians, about 17 degrees, and negative because he leans clockwise.
  EXPECT_NEAR(DeltaAngle(0, Boy()->object->Rotation()), -glm::degrees(0.3f), 0.01f);
  Settle();
  RunSeconds(1.5f);
  EXPECT_EQ(Visits("Bell"), 1);
  EXPECT_NEAR(DeltaAngle(0, Boy()->object->Rotation()), 0, 0.5f);
  EXPECT_EQ(Boy()->object->LocalScale(), Vec3(-1, 1, 1));

  Tap({3, -6});
  Settle();
  EXPECT_EQ(Playing(), "fly_happy");
}

TEST_F(ModesTest, ASecondBodyFliesByTheSecondStickAndKeepsItsModeWhenAThirdAppears) {
  Enter("test_gym");
  Build("Dog: {use: Glimkin, tag: Devirez, position: [4, -5], Glimkin: {moveTypeEnum: Fly}}");
  Globals::devirez = World::Get("Dog")->Get<Glimkin>();
  RunFrames(1);
  // Set before the third body is built: the arrival of one in another mode must not disturb how
  // the second one flies.
  AGlimkin::MoveFly.flying502 = true;
  Build("Double: {use: Glimkin, tag: Untagged, position: [9, -6], Glimkin: {moveTypeEnum: Spider}}");

  TakePad();
  Input::Feed::Axis("Horizontal2", -1);
  RunSeconds(0.5f);
  // Half a second takes it from x = 4 to 2.25, while the last line checks that the second stick
  // does not move the protagonist at all.
  EXPECT_THAT(Globals::devirez->object->Position(), IsNear(Vec2(2.25f, -5), 0.1f));
  EXPECT_EQ(Globals::devirez->Facing(), Glimkin::kLeft);
  EXPECT_THAT(Place(), IsNear(Vec2(-6, -5), 0.f));
}

// Another body takes his part: it carries the tag and walks to taps, with hints of its own; the old one keeps its place
// and is no longer the one that taps move.
TEST_F(ModesTest, AnotherBodyTakesOverAsTheProtagonist) {
  Enter("test_gym");
  // The new body comes with its walking, its agent and its hints switched off, so the checks below
  // prove that taking over switches them on.
  Build(
      "Other: {use: Glimkin, tag: Untagged, position: [4, -5], Glimkin: {enabled: false}, "
      "CustomTrekmapAgent: {enabled: false}, DreamHintManager: {enabled: false}}");
  const Ref<Glimkin> before = Boy();
  const Ref<Glimkin> other = World::Get("Other")->Get<Glimkin>();
  RunFrames(1);
  other->TakeOverFrom(before);
  EXPECT_EQ(Boy(), other);
  EXPECT_EQ(other->object->tag, "Glimkin");
  EXPECT_EQ(before->object->tag, "Untagged");
  EXPECT_TRUE(other->IsEnabled());
  EXPECT_TRUE(other->agent->IsEnabled());
  EXPECT_TRUE(other->dreamHints->IsEnabled());
  // Noted before the tap, to show that the old body no longer answers to it.
  const Vec2 left = Vec2(before->object->Position());
  Tap(Vec2(-1, -5));
  RunSeconds(3);
  EXPECT_THAT(Vec2(other->object->Position()), IsNear(Vec2(-1, -5), 0.3f));
  EXPECT_THAT(Vec2(before->object->Position()), IsNear(left, 0.f));
}

TEST_F(ModesTest, TheSpiderTurnsWithTheGlass) {
  Enter("test_gym");
  // itemZ would go on setting his depth from his height and hide the depth that the spider's mode
  // gives him.
  Boy()->object->Get<itemZ>()->SetEnabled(false);
  Boy()->SwitchMode(Mode::Spider);
  // The angle depends on a tenth of his x. At -6 it is cos(-0.4) * -90 - 90, about -173 degrees;
  // at 5, further down, it is cos(0.22) * 90 + 90, about 178.
  EXPECT_NEAR(DeltaAngle(Boy()->object->Rotation(), std::cos(-0.6f + 0.2f) * -90 - 90), 0, 0.01f);

  Tap({5, -3});
  EXPECT_EQ(Playing(), "walk");
  Settle();
  EXPECT_NEAR(DeltaAngle(Boy()->object->Rotation(), std::cos(0.5f - 0.28f) * 90 + 90), 0, 0.2f);
  EXPECT_EQ(Boy()->object->LocalScale(), Vec3(0.9f, 0.9f, 1));
  EXPECT_FLOAT_EQ(Boy()->object->Position().z, -0.9f);

  Boy()->SwitchMode(Mode::Walk);
  // Leaving the glass must clear the turn entirely, or he would walk tilted.
  EXPECT_EQ(Boy()->object->Rotation(), 0);
}

TEST_F(ModesTest, ADeadFishComesToLieOnTheEdgeOfASolidWalkableArea) {
  BecomeFish();
  // With the bottom gone, only the edge of the walkable area can hold him.
  World::Get("Bottom")->Destroy();
  Boy()->dead = true;
  Boy()->MoveSystem()->EventDeath();
  NavigationMap::Current()->MakeSolid();
  RunSeconds(1);
  // He is inside the area when it turns solid. Being pushed out of it would show as a sudden jump,
  // whereas sinking from 0 takes him less than 1 down in this second.
  EXPECT_GT(Place().y, -1) << "it sinks, and is not thrown out";
  RunSeconds(9);
  EXPECT_THAT(Place(), IsNear(Vec2(-6, -4), 0.05f));
}
