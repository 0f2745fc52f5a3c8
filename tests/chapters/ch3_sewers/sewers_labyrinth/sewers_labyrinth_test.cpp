#include "chapters/ch3_sewers/sewers_labyrinth/sewers_labyrinth.h"

#include "chapters/ch3_sewers/sewers_labyrinth/dead_fish.h"
#include "core/scenes/game_scene_manager.h"
#include "engine/platform/game_service.h"
#include "support/player_test.h"

namespace {

class SewersLabyrinthTest : public PlayerTest {
 protected:
  // Past the opening, with him alive and the input his.
  static void Wake() {
    LoadLevel("3_01_SewersLabyrinth");
    RunFrames(1);
    ASSERT_TRUE(Boy()->dead);
    ASSERT_TRUE(RunUntil([] { return !Boy()->dead && !IsInputLocked(); }, 60));
  }
  static void PutHimAt(std::string_view place) {
    const Vec2 at = World::Get(place)->Position();
    Boy()->object->SetPosition(at);
  }
};

// He lies dead through the opening with input locked, and wakes with the eelpout gone.
TEST_F(SewersLabyrinthTest, TheEelpoutShocksHimBackToLifeAndSlipsAway) {
  LoadLevel("3_01_SewersLabyrinth");
  RunSeconds(8);
  EXPECT_TRUE(Boy()->dead);
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  EXPECT_FALSE(Boy()->dead);
  EXPECT_FALSE(MainRoom()->Npc("Eelpout")->object->Child("Mesh")->IsActive());
  EXPECT_FALSE(scene_3_01_Main::startInProgress);
}

// The quake holds him for its shake, and the rubble is there once it has fallen.
TEST_F(SewersLabyrinthTest, TheQuakeStopsHimOnceAndDropsTheRubble) {
  Wake();
  const Ref<Object> debris = World::Get("ThrillScenario")->Children().front();
  EXPECT_FALSE(debris->IsActive());
  PutHimAt("ThrillScenario");
  RunFrames(2);
  EXPECT_TRUE(IsInputLocked());
  RunSeconds(1.3f);
  EXPECT_TRUE(debris->IsActive());
  EXPECT_FALSE(IsInputLocked());

  // A load arms it again, and it quakes again when he comes back to it.
  ComeBackFromACheckpoint("3_01_SewersLabyrinth", 2);
  ASSERT_FALSE(IsInputLocked());
  PutHimAt("ThrillScenario");
  RunFrames(2);
  EXPECT_TRUE(IsInputLocked());
}

// He rolls down from the ledge and butts the heap: it slumps, shows the helmet and the boot, and takes no more taps.
TEST_F(SewersLabyrinthTest, TheMuckHeapGivesUpThePlumber) {
  Wake();
  PutHimAt("OverTheWall");
  RunSeconds(2);
  TapOn("MuckHeap");
  ASSERT_TRUE(RunUntil([] { return GameService::Achievements().size() == 1; }, 15));
  const Ref<AItem> heap = MainRoom()->Item("MuckHeap");
  EXPECT_EQ(heap->animations->Playing(), "hit");
  EXPECT_FALSE(heap->object->Child("Collider")->IsActive());
  EXPECT_THAT(GameService::Achievements(), testing::Contains("ACHIEVEMENT_10_PLUMBER_REMAINS"));
  EXPECT_FALSE(IsInputLocked());
}

// As the fish, a tap on the exit takes him on towards the worm, and a second tap does not start the way out again.
TEST_F(SewersLabyrinthTest, ATapOnTheExitLeavesForTheWorm) {
  Wake();
  Boy()->moveTypeEnum = AGlimkin::MoveTypeEnum::Swim;
  Boy()->object->Get<Body2D>()->gravityScale = 0;
  PutHimAt("Exit/Helpers/StandHelper");
  TapOn("Exit");
  TapOn("Exit");
  RunSeconds(3.5f);
  EXPECT_EQ(GameSceneManager::exitLevel, "3_04B_Earthworm");
  EXPECT_THAT(TakeErrors(), testing::Not(testing::Contains(testing::HasSubstr("already exiting"))));
}

// Tapped with a mouse from out of reach, the exit sends the fish to it. The pointer that stays on it starts the way
// out once he is within reach, and the swim that the tap ordered then arrives, which does not start it again.
TEST_F(SewersLabyrinthTest, TheFishSentToTheExitLeavesOnce) {
  Wake();
  const Ref<Object> exit = World::Get("Exit");
  const Vec2 outOfReach = Vec2(exit->Position()) + Vec2(-5.5f, 0);
  MainRoom()
      ->Item("DeadFish")
      .As<item_3_01_DeadFish>()
      ->ChangeMovingSystem(Vec3(outOfReach, Boy()->object->Position().z));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  RunSeconds(1);
  // With a mouse, which points without pressing.
  UserInterfaceManager::playerUsingTouch = false;
  TapOn("Exit");
  ASSERT_TRUE(RunUntil([] { return IsInputLocked(); }, 5));
  EXPECT_LT(Globals::Vector3DistanceXY(Boy()->object->Position(), exit->Position()), 3);
  ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking(); }, 3));
  RunSeconds(3.5f);
  EXPECT_EQ(GameSceneManager::exitLevel, "3_04B_Earthworm");
  EXPECT_THAT(TakeErrors(), testing::Not(testing::Contains(testing::HasSubstr("already exiting"))));
}

}  // namespace
