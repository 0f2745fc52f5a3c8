#include <gmock/gmock.h>

#include "chapters/ch3_sewers/fishing/boat_fish.h"
#include "support/player_test.h"

namespace {

using FishTest = PlayerTest;
using State = npc_3_03F_Fish::State;

Ref<npc_3_03F_Fish> Fish() { return MainRoom()->Npc<npc_3_03F_Fish>("Fish"); }

// A checkpoint keeps neither the fish's way out nor its way back. A fish saved on its way home waits at its start
// line after the restore, instead of jumping to wherever a way back from nowhere would take it.
TEST_F(FishTest, AFishRestoredOnAnErrandWaitsAtItsStartLine) {
  LoadLevel("3_03F_Fishing");
  RunSeconds(34);
  const Vec3 start = Fish()->object->Position();
  Fish()->object->SetPosition({-9, 1.5f, start.z});
  Fish()->SetStateWithoutSteps(State::ReturnToStart);
  Globals::SaveGame("Test");

  LoadLevel("3_03F_Fishing");
  RunSeconds(3);
  EXPECT_TRUE(Fish()->IsIn(State::Idle));
  EXPECT_NEAR(Fish()->object->Position().x, start.x, 1e-3);
  EXPECT_NEAR(Fish()->object->Position().y, start.y, 1e-3);
}

}  // namespace
