#include "chapters/ch3_sewers/larva.h"

#include "engine/navigation/steering_agent.h"
#include "engine/world/scheduler.h"
#include "presentation/effects/air_bubbles.h"
#include "support/player_test.h"
#include "support/rig_uses.h"

namespace {

// A pool with one larva at its middle, facing right, and him out of its reach to the right.
class LarvaTest : public PlayerTest {
 protected:
  void SetUp() override {
    item_3_01_Larva::killGKInProgress = false;
    Enter("test_larvae");
    RunSeconds(0.5f);
    ASSERT_FALSE(Larva()->followInProgress);
  }
  void TearDown() override {
    EelpoutWatch::lookingForLarvaeToElectrocuteInProgress = false;
    EelpoutWatch::room = nullptr;
    item_3_01_Larva::Reset();
    item_3_01_Larva::canKill = true;
  }

  static Ref<item_3_01_Larva> Larva(std::string_view name = "Larva") {
    return World::Get(name)->Get<item_3_01_Larva>();
  }
  static void PutHimAt(Vec2 at) { Boy()->object->SetPosition(at); }
  static float HisDistanceTo(Ref<item_3_01_Larva> larva) { return Distance(Boy()->object, larva->object); }
  // The worm's pool larva, as the worm has it before it spits it out: placed, shown and in its start pose.
  static Ref<item_3_01_Larva> PoolLarva() {
    const Ref<item_3_01_Larva> larva = Larva("PoolLarva");
    larva->SetStartPosition(larva->object->Position(), false);
    larva->dead = false;
    larva->ShowAndEnable();
    larva->animations->SetStartPose();
    return larva;
  }
  // How many sequences a larva runs.
  static int Runs(std::string_view larva = "Larva") {
    const std::string host = "/" + std::string(larva) + " (";
    return static_cast<int>(std::ranges::count_if(
        Scheduler::DescribeRunning(), [&](const std::string& line) { return line.find(host) != std::string::npos; }));
  }
};

// He is noticed only in front of it, near, and in the open; then it swims at him and bites, and the death is the
// larva's.
TEST_F(LarvaTest, ItNoticesHimNearInFrontAndInSightAndBitesHim) {
  Build("/Subroom_Main/Rock: {layer: 26, position: [2.5, 0], BoxCollider2D: {size: [0.5, 4]}}");
  PutHimAt({4, 0});
  RunSeconds(2);
  EXPECT_FALSE(Larva()->followInProgress) << "the rock hides him";

  PutHimAt({3, 4});
  ASSERT_TRUE(RunUntil([] { return Larva()->followInProgress; }, 3)) << "it turns and sees him above the rock";
  EXPECT_EQ(Larva()->animations->Playing(), "prepare") << "it draws back before it darts";
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 5));
  EXPECT_TRUE(item_3_01_Larva::killGKInProgress);
  EXPECT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 3));
  EXPECT_FALSE(Larva()->object->Child("Mesh")->IsActive());
  EXPECT_TRUE(Globals::deathsDictionary.Find("death_larva"));
  EXPECT_TRUE(IsInputLocked());
}

// Far off, hidden in the clam, or once bites are over, he is safe; a switched-off larva does not stir.
TEST_F(LarvaTest, NoChaseOrBiteWhenHeIsFarHiddenOrTheLarvaIsOff) {
  PutHimAt({6.5f, 0});
  RunSeconds(2);
  EXPECT_FALSE(Larva()->followInProgress);

  item_3_01_Larva::canSeeGlimkin = false;
  PutHimAt({3, 0});
  RunSeconds(2);
  EXPECT_FALSE(Larva()->followInProgress);
  item_3_01_Larva::canSeeGlimkin = true;

  Larva()->SetEnabled(false);
  RunSeconds(2);
  EXPECT_FALSE(Larva()->followInProgress);
  Larva()->SetEnabled(true);

  item_3_01_Larva::canKill = false;
  ASSERT_TRUE(RunUntil([] { return Larva()->followInProgress; }, 3));
  RunSeconds(3);
  EXPECT_LT(HisDistanceTo(Larva()), 1.4f);
  EXPECT_FALSE(Boy()->dead);
  item_3_01_Larva::canKill = true;
}

// It takes the rolling head from above, and the swimming fish from anywhere around.
TEST_F(LarvaTest, ItChasesTheHeadFromAboveAndTheFishFromAround) {
  item_3_01_Larva::canKill = false;
  PutHimAt({3, 0});
  ASSERT_TRUE(RunUntil([] { return Larva()->followInProgress; }, 3));
  float lowest = 10;
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames(1);
    const Vec3 target = Larva()->followRememberPosition;
    lowest = std::min(lowest, target.y);
    EXPECT_LE(std::abs(target.x - Place().x), 0.1f);
  }
  EXPECT_GE(lowest, 0);

  item_3_01_Larva::gkMeshFish->SetActive(true);
  float spread = 0;
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames(1);
    const Vec3 target = Larva()->followRememberPosition;
    spread = std::max(spread, Place().y - target.y);
    EXPECT_LE(std::abs(target.x - Place().x), 0.5f);
  }
  EXPECT_GT(spread, 0.5f);
  item_3_01_Larva::canKill = true;
}

// When it reaches the mark that it swam for and he is 10 or more away by then, it gives up and floats there.
TEST_F(LarvaTest, ItGivesUpOnceHeIsTenAwayWhenItArrives) {
  PutHimAt({4, 0});
  ASSERT_TRUE(RunUntil([] { return Larva()->followInProgress; }, 3));
  const Vec3 mark = Larva()->followRememberPosition;
  PutHimAt({-10, 4});
  ASSERT_TRUE(RunUntil([] { return !Larva()->followInProgress; }, 5));
  EXPECT_THAT(Larva()->object->Position(), IsNear(mark, 0.2f));
  EXPECT_GE(HisDistanceTo(Larva()), 10);
  RunSeconds(3);
  EXPECT_THAT(Larva()->object->Position(), IsNear(mark, 0.3f));
  EXPECT_EQ(Larva()->animations->Playing(), "idle") << "it has drawn itself out again";
}

// The stopper sends a larva that comes near its helper home, where it turns about and looks out again, with the one
// loop of idle animations that it always had.
TEST_F(LarvaTest, AStrayLarvaSwimsHomeAndKeepsOneIdleLoop) {
  // Its behaviour, and its idle animations.
  EXPECT_EQ(Runs(), 2);
  Larva()->basePosition = {-11.5f, 0, 0};
  ASSERT_TRUE(RunUntil([] { return Larva()->followInProgress; }, 1));
  ASSERT_TRUE(RunUntil([] { return !Larva()->followInProgress; }, 10));
  EXPECT_THAT(Larva()->object->Position(), IsNear(Vec2(0, 0), 0.3f));
  RunSeconds(3);
  EXPECT_THAT(Larva()->object->Position(), IsNear(Vec2(0, 0), 0.3f)) << "it floats at home";
  EXPECT_TRUE(Larva()->followEnabled);
  // A second behaviour loop, as the worm's lair has it, and still the one idle loop.
  EXPECT_EQ(Runs(), 3);
}

// The final chase ignores how he hides and what he does, and bites him with input locked.
TEST_F(LarvaTest, TheFinalChaseFindsHimEvenHidden) {
  item_3_01_Larva::canSeeGlimkin = false;
  PutHimAt({-8, -3});
  World::Get("Subroom_Main")->Get<SubGameScene>()->Run(Larva()->FinalChaseSequenceCoroutine());
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 10));
  EXPECT_TRUE(IsInputLocked());
  item_3_01_Larva::canSeeGlimkin = true;
}

// On his way out the larvae make for the exit and no longer bite.
TEST_F(LarvaTest, OnHisWayOutTheFinalChaseHeadsForTheExit) {
  item_3_01_Larva::chaseRefreshGlimkinPosition = false;
  item_3_01_Larva::canKill = false;
  PutHimAt({-8, -3});
  World::Get("Subroom_Main")->Get<SubGameScene>()->Run(Larva()->FinalChaseSequenceCoroutine());
  RunSeconds(12);
  EXPECT_FALSE(Boy()->dead);
  EXPECT_GT(Larva()->object->Position().x, 12) << "it waits at the edge nearest the exit";
  item_3_01_Larva::Reset();
  item_3_01_Larva::canKill = true;
}

// The worm's lair: spat from the eye, it turns to its first mark and swims there at once, fading in.
TEST_F(LarvaTest, ASpatLarvaTurnsToItsFirstMarkAndSetsOff) {
  const Ref<item_3_01_Larva> larva = PoolLarva();
  larva->animations->SetAlpha(0);
  const bool electrocuting = false;
  larva->PrepareToEarthwormLarvaChase(electrocuting, {10, 3, 0}, 0);
  EXPECT_NEAR(larva->object->LocalRotation(), 0, 1);
  EXPECT_TRUE(larva->followInProgress);
  EXPECT_EQ(larva->animations->Playing(), "chase2");
  EXPECT_GE(larva->agent->maxSpeed, 3);
  EXPECT_LE(larva->agent->maxSpeed, 4);
  RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(larva->object->LocalScale().x, 1);
  EXPECT_GT(larva->object->Position().x, -1);
}

// Spat while the eelpout burns, it dies at once, and a writhing death counts towards the achievement; one without
// its writhing only vanishes.
TEST_F(LarvaTest, AnElectrocutedLarvaWrithesAndCountsOnce) {
  const Ref<item_3_01_Larva> larva = PoolLarva();
  const int counted = Globals::larvaeKilledCounter;
  const bool electrocuting = true;
  larva->PrepareToEarthwormLarvaChase(electrocuting, {10, 3, 0}, 0);
  RunFrames(2);
  EXPECT_TRUE(larva->dead);
  EXPECT_FALSE(larva->followInProgress);
  EXPECT_EQ(larva->animations->Playing(), "electrocute");
  ASSERT_TRUE(RunUntil([&] { return !larva->IsItemVisible(); }, 15));
  EXPECT_EQ(Globals::larvaeKilledCounter, counted + 1);

  Larva()->DeathOfearthwormLarva(false);
  RunFrames(1);
  EXPECT_TRUE(Larva()->dead);
  EXPECT_FALSE(Larva()->IsItemVisible());
  EXPECT_EQ(Globals::larvaeKilledCounter, counted + 1);
}

// Born of the explosion, it grows in, turns about and then looks out for him like any other.
TEST_F(LarvaTest, ALarvaBornOfTheExplosionTurnsAboutAndLooksOut) {
  const Ref<item_3_01_Larva> larva = PoolLarva();
  larva->chaseImmediately3_04B = false;
  larva->PrepareToEarthwormLarvaSpawnAfterDeath(3);
  EXPECT_FLOAT_EQ(larva->z, -6.47f);
  EXPECT_FLOAT_EQ(larva->agent->depth, -6.53f);
  RunFrames(3);
  EXPECT_FALSE(larva->followEnabled) << "it turns about first";
  ASSERT_TRUE(RunUntil([&] { return larva->followEnabled; }, 5));
  PutHimAt(Vec2(larva->object->Position()) + Vec2(3, 0));
  EXPECT_TRUE(RunUntil([&] { return larva->followInProgress; }, 5));
}

// The eelpout's kill scan holds bites back in the subroom that it watches.
TEST_F(LarvaTest, TheEelpoutsScanHoldsBitesBack) {
  EelpoutWatch::room = GameSceneManager::actualSubScene;
  EelpoutWatch::lookingForLarvaeToElectrocuteInProgress = true;
  PutHimAt({1, 0});
  Larva()->Run(Larva()->KillGlimkinSequenceCoroutine());
  RunFrames(2);
  EXPECT_FALSE(Boy()->dead);
  EXPECT_FALSE(item_3_01_Larva::killGKInProgress);
  EelpoutWatch::lookingForLarvaeToElectrocuteInProgress = false;
}

// The larvae's vault is where the bubbles of no set height pop.
TEST_F(LarvaTest, TheLarvaeNameTheBubblesCeiling) {
  EXPECT_EQ(AirBubble::ceiling, World::Get("GroundColliderForLarvae"));
  EXPECT_EQ(item_3_01_Larva::larvae.size(), 2u);
}

}  // namespace

namespace {

using LarvaRigTest = WorldTest;

// Every animation that a larva's code plays is in its puppet, and none raises an event that nothing waits for.
TEST_F(LarvaRigTest, EveryAnimationThatTheLarvaPlaysIsThere) {
  const RigUses larva = {"cast/larva",
                         {{"idle", {}},
                          {"idle_mouth", {}},
                          {"idle_sting", {}},
                          {"idle_twitch", {}},
                          {"prepare", {}},
                          {"chase2", {}},
                          {"prepare_reverse", {}},
                          {"fight", {}},
                          {"electrocute", {}},
                          {"electrocute_death", {}}}};
  ExpectRigsHave({&larva, 1});
}

}  // namespace
