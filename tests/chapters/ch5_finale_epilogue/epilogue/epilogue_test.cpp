/*
 * Checks which way the epilogue level starts: with the kiss and then the boy on his seat, or
 * straight at the table from a checkpoint. The two checkpoint tests first play a fresh start
 * through and save, then load the level again. They differ in the restart preference, which makes
 * the level pass over the saved game when it is 1.
 */
#include "chapters/ch5_finale_epilogue/epilogue/epilogue.h"

#include <gmock/gmock.h>

#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "6_01_Epilog";
// Where the room draws his seat.
constexpr Vec2 kSeat{-3, -4.4f};

class EpilogueTest : public PlayerTest {
 protected:
  // False as well while no subroom is current.
  static bool In(std::string_view subroom) {
    return GameSceneManager::actualSubScene && GameSceneManager::actualSubScene->object->name == subroom;
  }
  static Ref<scene_6_01_Main> Table() { return MainRoom<scene_6_01_Main>(); }
  static Ref<AnimationsFramework> Chair() { return Table()->Item("Chair")->animations; }

  // Runs the level for that long, and tells whether the kiss was shown meanwhile.
  static bool KissShownWithin(float seconds) {
    bool shown = false;
    // Runs the full time even once the kiss is seen, so the caller's next checks look at the level
    // that many seconds after loading.
    for (float run = 0; run < seconds; run += Time::kFrame) {
      shown = shown || In("Subroom_D_Final");
      RunFrames(1);
    }
    return shown;
  }
  // A fresh start, from the kiss to the boy on his seat at the table; then a checkpoint as the rescue would write it.
  static void LeaveACheckpointOfAnEarlierEnding() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return In("Subroom_D_Final"); }, 5));
    ASSERT_TRUE(RunUntil([] { return In("Subroom_Main"); }, 30));
    RunSeconds(2);
    Globals::SaveGame("EpilogAfterStartSequence");
    // Saved games are keyed by the level's name in lower case, unlike kLevel.
    ASSERT_THAT(LevelSerializer::SavedGames()["6_01_epilog"], testing::SizeIs(1));
  }
};

TEST_F(EpilogueTest, AFreshStartShowsTheKissAndThenSeatsTheBoyBehindTheBlocker) {
  Preferences::SetInt("Scene6_01ForceRestart", 1);
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return In("Subroom_D_Final"); }, 5));
  ASSERT_TRUE(RunUntil([] { return In("Subroom_Main"); }, 30));
  RunSeconds(1.5f);

  // The default of -1 tells a 0 that was written from a missing key.
  EXPECT_EQ(Preferences::GetInt("Scene6_01ForceRestart", -1), 0);
  EXPECT_TRUE(Table()->Blocking());
  EXPECT_TRUE(IsInputLocked());
  EXPECT_THAT(Playing(), testing::StartsWith("sit_"));
  EXPECT_THAT(Place(), IsNear(kSeat, 0.05f));
}

TEST_F(EpilogueTest, StraightFromTheFinaleAnEarlierEndingsCheckpointIsNotRestored) {
  LeaveACheckpointOfAnEarlierEnding();
  Preferences::SetInt("Scene6_01ForceRestart", 1);
  LoadLevel(kLevel);
  EXPECT_TRUE(KissShownWithin(3));
  EXPECT_EQ(Globals::lastSaveName, "");
  EXPECT_FALSE(Table()->isLoadingGame);
}

TEST_F(EpilogueTest, ACheckpointBringsBackTheTableWithTheChairFallenAndTheWalksFree) {
  LeaveACheckpointOfAnEarlierEnding();
  LoadLevel(kLevel);
  EXPECT_FALSE(KissShownWithin(4));
  EXPECT_EQ(Globals::lastSaveName, "EpilogAfterStartSequence");
  EXPECT_FALSE(Table()->Blocking());
  EXPECT_EQ(Chair()->lastStartedAnimationName, "fall");
  // At scale 10 a fall of 1 s would be over in 0.1 s.
  EXPECT_FLOAT_EQ(Chair()->GetTimeScale(), 10);
  EXPECT_FALSE(IsInputLocked());
}

}  // namespace
