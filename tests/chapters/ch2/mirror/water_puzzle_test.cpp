#include "chapters/ch2/mirror/mirror.h"
#include "support/player_test.h"

namespace {

using Hatch = item_2_04A_Cutout::State;
using Valve = item_2_04A_Valve::State;

class WaterPuzzleTest : public PlayerTest {
 protected:
  static void Arrive() {
    LoadLevel("2_04_DeverurPuzzle");
    RunSeconds(6);
  }
  static void LookIntoTheMirror() {
    EnterSubroom("Subroom_Mirror");
    ASSERT_TRUE(RunUntil([] { return Mirror()->IsCurrent() && !IsInputLocked(); }));
  }
  static Ref<scene_2_04A_Mirror> Mirror() { return Subroom<scene_2_04A_Mirror>("Subroom_Mirror"); }
  static Ref<item_2_04A_Pipe> Elbow() { return Mirror()->pipe; }
  static void PlaceTheElbow() {
    Elbow()->pipeUsed = true;
    Elbow()->animations->SetStartPose();
  }
  static void Click(Ref<AItem> part) {
    part->onClick();
    ASSERT_TRUE(RunUntil([&] { return part->IsItemEnabled(); }, 5));
  }
  static void SetThePipes(Hatch hatch, Valve valve, int elbow) {
    Mirror()->cutout->SetStateWithoutSteps(hatch);
    Mirror()->valve->SetStateWithoutSteps(valve);
    Elbow()->state = elbow;
    RunFrames(1);
  }
};

// The room sees the splash only if it begins to fade in before the pipes are set back, 2 s later.

TEST_F(WaterPuzzleTest, AnElbowNotYetPlacedComesBackAsTheScrewAlone) {
  Arrive();
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_FALSE(Elbow()->pipeUsed);
  EXPECT_EQ(Elbow()->animations->lastStartedAnimationName, "screw_only");
}

// A checkpoint can be written while a part turns, when it waited for the monster to let it: the part must not come

// back deaf to taps.

TEST_F(WaterPuzzleTest, APartSavedInTheMiddleOfATurnComesBackFreeToTurn) {
  Arrive();
  PlaceTheElbow();
  for (const Ref<AItem> part : std::initializer_list<Ref<AItem>>{Mirror()->cutout, Mirror()->valve, Elbow()}) {
    part->onClick();
  }
  RunFrames(2);
  ASSERT_FALSE(Elbow()->IsItemEnabled());
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_TRUE(Mirror()->cutout->IsItemEnabled());
  EXPECT_TRUE(Mirror()->valve->IsItemEnabled());
  EXPECT_TRUE(Elbow()->IsItemEnabled());
  EXPECT_EQ(Elbow()->state, 1);
}

// With the water through it, the elbow stays locked after a restore as before it.

TEST_F(WaterPuzzleTest, AnElbowLockedWithTheWaterThroughItStaysLocked) {
  Arrive();
  PlaceTheElbow();
  SetThePipes(Hatch::Open, Valve::Open, 3);
  RunFrames(2);
  ASSERT_FALSE(Elbow()->IsItemEnabled());
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_FALSE(Elbow()->IsItemEnabled());
}

}  // namespace
