#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "core/player/path_agent.h"
#include "engine/physics/physics.h"
#include "engine/skeleton/rig.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
using State = npc_5_05B_Grandpa2::State;

class GrandpaAttacksTest : public PlayerTest {
 protected:
  static Ref<npc_5_05B_Grandpa2> Grandpa() { return BossRoom()->Grandpa(); }
  static Ref<item_5_05B_GrandpaKnob> Knob() { return BossRoom()->Knob().As<item_5_05B_GrandpaKnob>(); }
  static Vec2 Mouth() { return Grandpa()->mouthHelper->Position(); }
  static float Barrier() { return Grandpa()->mouthSuckingBarrierHelper->Position().y; }
  static void PutDog(Vec2 at) { Boy()->object->SetPosition(Vec3(at, Boy()->object->Position().z)); }

  // A new game past the opening, with the dog carrying his head as it does through the attacks.
  static void EnterWithTheDog() {
    LoadLevel(kLevel);
    RunSeconds(2);
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked() && !Boy()->IsWalking(); }, 40));
    BossRoom()->SetDevirezMain();
    RunFrames(2);
    Boy()->animations->Loop("fly_loop_gk");
    Boy()->MoveSystem()->ChangeMovingMode("fly_loop_gk", "fly_loop_gk", 6.4f);
  }
  static bool Dead() { return Boy()->gameOverCoroutineInProgress; }
};

// His mouth lies below the line that parts his sucks from his fire, and his warning before the fire, at its shortest,
// leaves a slow hand, 0.7 s from seeing him stop to the tap, time to fly the dog out of the flames' reach.
TEST_F(GrandpaAttacksTest, HisMouthLiesUnderTheLineAndHisShortestWarningLeavesTimeToDodge) {
  EnterWithTheDog();
  EXPECT_LT(Mouth().y, Barrier());
  float halfWidth = 0;
  for (const Vec2 point : Grandpa()->object->Child("Flames/Column")->Get<PolygonCollider2D>()->points) {
    halfWidth = std::max(halfWidth, std::abs(point.x));
  }
  constexpr float kDogSpeed = 6.4f, kShortestPreparation = 0.15f, kSlowHand = 0.7f, kRayReach = 0.5f;
  const float warning = Grandpa()->animations->skeletonAnimation->GetRig()->FindAnimation("evil_walk_reverse")->length;
  EXPECT_GT(kDogSpeed * (warning + kShortestPreparation - kSlowHand), halfWidth + kRayReach);
}

// He breathes his fire straight up: a dog in the column burns, falls to the boards as ash and is dead under the name of
// its burning; one that has flown out of the column's reach keeps flying.
TEST_F(GrandpaAttacksTest, TheFireBurnsTheDogInItsColumnAndSparesOneBesideIt) {
  struct Case {
    float besideTheMouth;
    bool burns;
  };
  for (const Case& c : {Case{0, true}, Case{1.8f, true}, Case{3.6f, false}}) {
    SCOPED_TRACE(c.besideTheMouth);
    EnterWithTheDog();
    PutDog(Mouth() + Vec2(c.besideTheMouth, 7));
    Grandpa()->Run(Grandpa()->FireSequenceCoroutine());
    ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("evil_attack"); }, 3));
    RunFrames(1);
    EXPECT_TRUE(Grandpa()->object->Child("Flames")->IsActive());
    RunSeconds(1.2f);
    EXPECT_FALSE(Grandpa()->object->Child("Flames")->IsActive());
    EXPECT_EQ(Grandpa()->killedFromFire, c.burns);
    if (c.burns) {
      EXPECT_TRUE(Boy()->animations->IsPlaying("death_flame_m+b"));
      ASSERT_TRUE(RunUntil(Dead, 4));
      RunSeconds(2);
      EXPECT_TRUE(Boy()->animations->IsPlaying("death_ash_loop"));
      EXPECT_NEAR(Place().y, BossRoom()->Helper("FireballDeathGroundHelper")->Position().y, 0.05f);
      EXPECT_TRUE(Globals::deathsDictionary.Contains("death_flame_m+b"));
    } else {
      RunSeconds(3);
      EXPECT_FALSE(Dead());
      EXPECT_FALSE(Boy()->animations->IsPlaying("death_flame_m+b"));
    }
  }
}

// Low before his mouth when he stops, the dog is drawn in, bitten and dead of its fear, and he falls asleep; farther
// than 4 it is left alone.
TEST_F(GrandpaAttacksTest, TheSmallSuckSwallowsALowDogNearHisMouthAndLeavesAFartherOne) {
  EnterWithTheDog();
  PutDog(Mouth() + Vec2(3.4f, -2.4f));
  Grandpa()->Run(Grandpa()->SmallSuckSequenceCoroutine());
  RunSeconds(2);
  EXPECT_FALSE(Grandpa()->instaDeathInProgress);
  EXPECT_FALSE(IsInputLocked());

  PutDog(Mouth() + Vec2(2.4f, -2.4f));
  ASSERT_LT(Place().y, Barrier());
  Grandpa()->Run(Grandpa()->SmallSuckSequenceCoroutine());
  EXPECT_TRUE(IsInputLocked());
  EXPECT_TRUE(Boy()->animations->IsPlaying("fear_loop"));
  ASSERT_TRUE(RunUntil(Dead, 5));
  EXPECT_FALSE(Boy()->animations->meshRenderer->IsEnabled());
  EXPECT_TRUE(Globals::deathsDictionary.Contains("fear_loop"));
  ASSERT_TRUE(RunUntil([] { return Grandpa()->IsIn(State::Sleep); }, 3));
}

// His great suck draws in a dog that does not fly away, and bites it once he has it near and below the line.
TEST_F(GrandpaAttacksTest, TheGreatSuckBitesADogThatLetsItselfBeDrawnIn) {
  EnterWithTheDog();
  PutDog(Mouth() + Vec2(-5, 3));
  Grandpa()->Run(Grandpa()->GreatSuckSequenceCoroutine(3));
  ASSERT_TRUE(RunUntil(Dead, 6));
  ASSERT_TRUE(RunUntil([] { return Grandpa()->IsIn(State::Sleep); }, 2));
  EXPECT_TRUE(Grandpa()->greatSuckkilled);
  EXPECT_TRUE(Globals::deathsDictionary.Contains("fly_loop_gk"));
}

// The great suck holds the input while it has the dog near; a dog that it throws out past him, as a fast pull from
// high above may, has the input back once the suck is over, and does not stay deaf for the rest of the level.
TEST_F(GrandpaAttacksTest, ADogThatGetsOutOfTheGreatSuckHasTheInputBackWhenItEnds) {
  EnterWithTheDog();
  // It darts across before his mouth, above the line, faster than the suck can stop it.
  Grandpa()->suckStopMovingTime = 3;
  PutDog(Mouth() + Vec2(-4.5f, 3.5f));
  Grandpa()->Run(Grandpa()->GreatSuckSequenceCoroutine(1.5f));
  ASSERT_TRUE(RunUntil([] { return Grandpa()->greatSuckInProgress2; }, 2));
  Boy()->StartMoveSystem(Mouth() + Vec2(10, 3.5f));
  RunFrames(10);
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return !Grandpa()->greatSuckInProgress; }, 4));
  RunFrames(2);
  EXPECT_FALSE(Dead());
  EXPECT_FALSE(IsInputLocked());
  EXPECT_FLOAT_EQ(Boy()->agent->speed, Grandpa()->defaultSpeed);
}

// Within the great suck a flight away from his mouth crawls and one towards it races.
TEST_F(GrandpaAttacksTest, WhileHeSucksHardAFlightAwayCrawlsAndOneTowardsHimRaces) {
  EnterWithTheDog();
  const Vec2 start = Mouth() + Vec2(-8, 6);
  struct Case {
    Vec2 to;
    float speed;
  };
  for (const Case& c : {Case{start + Vec2(-4, 3), 0.1f}, Case{Mouth() + Vec2(-1, 1), 12}}) {
    PutDog(start);
    Grandpa()->greatSuckInProgress = Grandpa()->greatSuckInProgress2 = true;
    Boy()->StartMoveSystem(c.to);
    RunFrames(1);
    EXPECT_NEAR(Boy()->agent->speed, c.speed, 0.05f);
    Boy()->StopMove();
    Grandpa()->greatSuckInProgress = Grandpa()->greatSuckInProgress2 = false;
  }
}

// He walks until his mouth is under the dog, and then knows to breathe fire at it when it flies high and to suck when
// it flies low; he never walks past the left of the room, where his mouth stops short of a dog beyond it.
TEST_F(GrandpaAttacksTest, HeWalksUntilHisMouthIsUnderItButNeverPastTheLeftOfTheRoom) {
  EnterWithTheDog();
  const Ref<npc_5_05B_Grandpa2> grandpa = Grandpa();
  struct Case {
    Vec2 target;
    bool high;
  };
  for (const Case& c :
       {Case{{3, Barrier() + 4}, true}, Case{{-2, Barrier() - 3}, false}, Case{{-17, Barrier() + 4}, true}}) {
    const Ref<Object> target = BossRoom()->Helper("CenterPositionHelper");
    const Vec3 was = target->Position();
    target->SetPosition(Vec3(c.target, was.z));
    grandpa->Run(grandpa->WalkSequenceCoroutine(target));
    grandpa->CkeckCollisions();
    ASSERT_TRUE(RunUntil(
        [&] {
          grandpa->CkeckCollisions();
          return !grandpa->walkInProgress;
        },
        10));
    EXPECT_EQ(grandpa->checkCollisionFire, c.high);
    EXPECT_EQ(grandpa->checkCollisionSuck, !c.high);
    const float left = grandpa->maxLeftGrandpaHelper.x;
    EXPECT_NEAR(grandpa->object->Position().x, std::max(left, c.target.x - 0), 0.01f);
    EXPECT_NEAR(Mouth().x, std::max(left, c.target.x), 0.01f);
    target->SetPosition(was);
  }
}

// While he sleeps the valve is on; the dog turns it, his jaw falls open, and only then do taps reach him.
TEST_F(GrandpaAttacksTest, TheDogTurnsTheValveAndHeTakesTapsOnceHisJawHasFallenOpen) {
  EnterWithTheDog();
  Grandpa()->Disable();
  Knob()->TurnOnBySleep();
  RunFrames(2);
  EXPECT_TRUE(Knob()->IsItemEnabled());
  EXPECT_TRUE(Knob()->animations->IsPlaying("evil_knob_on", 1));
  Knob()->ChangeState(item_5_05B_GrandpaKnob::State::TurnOff);
  ASSERT_TRUE(RunUntil([] { return Boy()->animations->IsPlaying("knob_use"); }, 1));
  ASSERT_TRUE(RunUntil([] { return Knob()->animations->IsPlaying("evil_knob_off", 1); }, 3));
  EXPECT_TRUE(Boy()->animations->IsPlaying("fly_loop_gk"));
  ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("evil_mouth_open", 11); }, 4));
  EXPECT_FALSE(Grandpa()->IsItemEnabled());
  ASSERT_TRUE(RunUntil([] { return Grandpa()->IsItemEnabled(); }, 3));
  EXPECT_FALSE(Knob()->IsItemEnabled());
  RunFrames(2);
  EXPECT_FALSE(IsInputLocked());
}

// A checkpoint that is loading keeps the valve off when it comes on by itself, but not when his sleep turns it on, or
// after a death before it came on it would never come on again.
TEST_F(GrandpaAttacksTest, AValveThatHisSleepTurnsOnComesOnWhileACheckpointLoads) {
  EnterWithTheDog();
  BossRoom()->firstTime = BossRoom()->isLoadingGame = true;
  Knob()->ChangeState(item_5_05B_GrandpaKnob::State::TurnOn);
  RunFrames(2);
  EXPECT_FALSE(Knob()->IsItemEnabled());
  Knob()->TurnOnBySleep();
  RunFrames(2);
  EXPECT_TRUE(Knob()->IsItemEnabled());
  EXPECT_TRUE(Knob()->animations->IsPlaying("evil_knob_on", 1));
}

// The way into his body that no room places: he gets there, and the inside of the body takes the picture.
TEST_F(GrandpaAttacksTest, TheWayInsideTakesHimIntoTheBody) {
  EnterWithTheDog();
  Build("WayInside: {item_5_05B_GrandpaInside: {}}");
  RunFrames(1);
  World::Get("WayInside")->Get<item_5_05B_GrandpaInside>()->onTarget();
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene->object->name == "Subroom_A_Inside"; }, 5));
}

}  // namespace
