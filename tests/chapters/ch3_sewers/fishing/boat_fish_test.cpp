#include "chapters/ch3_sewers/fishing/boat_fish.h"

#include <gmock/gmock.h>

#include "chapters/ch3_sewers/fishing/radish.h"
#include "support/player_test.h"

namespace {

class FishTest : public PlayerTest {
 protected:
  static void PastTheOpening() {
    LoadLevel("3_03F_Fishing");
    RunSeconds(34);
  }
};
using State = npc_3_03F_Fish::State;

Ref<npc_3_03F_Fish> Fish() { return MainRoom()->Npc<npc_3_03F_Fish>("Fish"); }
Ref<item_3_03F_Boat> Boat() { return MainRoom()->Item<item_3_03F_Boat>("Boat"); }
Ref<item_3_03F_Radish_A> FirstRadish() { return MainRoom()->Item<item_3_03F_Radish_A>("Radish1"); }

// A radish lies drowned at the far end of the pond, and the fish sets out for it.
void DrownARadish() {
  const Ref<item_3_03F_Radish_A> radish = FirstRadish();
  radish->object->SetPosition({-9, 1.8f, radish->object->Position().z});
  radish->Show();
  radish->ChangeState(item_3_03F_Radish_A::State::InWater);
}

// The hook comes before any radish. Whether the fish is swimming out to one, chewing it, spitting it out in disgust
// or swimming home, once the worm is on the hook it bites, is hauled into the boat, and the boat goes down.
TEST_F(FishTest, TheHookComesBeforeWhateverTheFishIsDoingAboutARadish) {
  struct Case {
    const char* doing;
    float seconds;
    State state;
  };
  for (const Case& errand : {Case{"swimming out", 1, State::Swim}, Case{"chewing", 4.5f, State::Swim},
                             Case{"in disgust", 7.5f, State::Swim}, Case{"swimming home", 11, State::ReturnToStart}}) {
    PastTheOpening();
    DrownARadish();
    RunSeconds(errand.seconds);
    ASSERT_TRUE(Fish()->IsIn(errand.state)) << errand.doing << ": " << Fish()->StateName();
    Boat()->CatchEarthoworm();
    EXPECT_TRUE(RunUntil([] { return Fish()->animations->IsPlaying("bite_hook"); }, 4)) << errand.doing;
    EXPECT_FALSE(Fish()->moveTo->IsMoving()) << errand.doing;
    EXPECT_TRUE(RunUntil([] { return Boat()->animations->IsPlaying("gk_happy_start"); }, 4)) << errand.doing;
    EXPECT_TRUE(Fish()->IsIn(State::Fished)) << errand.doing;
    EXPECT_FALSE(Fish()->IsItemVisible()) << errand.doing;
    EXPECT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == Subroom("Subroom_Bubble"); }, 15))
        << errand.doing;
  }
}

// A checkpoint keeps neither the fish's way out nor its way back. A fish saved on its way home waits at its start
// line after the restore, instead of jumping to wherever a way back from nowhere would take it.
TEST_F(FishTest, AFishRestoredOnItsWayHomeWaitsAtItsStartLine) {
  PastTheOpening();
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

// A fish saved on its way out to a drowned radish starts out again from its start line, since the radish that lies
// drowned in the checkpoint calls it again, and it eats the radish and spits it out as before.
TEST_F(FishTest, ARadishLyingDrownedInACheckpointCallsTheFishOutAgain) {
  PastTheOpening();
  const Vec3 start = Fish()->object->Position();
  DrownARadish();
  RunSeconds(1);
  ASSERT_TRUE(Fish()->IsIn(State::Swim));
  Globals::SaveGame("Test");

  LoadLevel("3_03F_Fishing");
  ASSERT_TRUE(RunUntil([] { return Globals::lastSaveName == "Test"; }, 5));
  RunFrames(3);
  EXPECT_NEAR(Fish()->object->Position().x, start.x, 0.2f);
  EXPECT_TRUE(RunUntil([] { return FirstRadish()->IsIn(item_3_03F_Radish_A::State::Spited); }, 15));
  EXPECT_NEAR(Fish()->endPosition.x, FirstRadish()->object->Position().x, 0.1f);
}

}  // namespace
