#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"

#include "support/player_test.h"

namespace {

using State = npc_1_05B_Chicken::State;

class ChickenTest : public PlayerTest {};

// A sighting that ends after the oven was opened must not call it back from the cake.
TEST_F(ChickenTest, OnceItSmellsTheCakeItHuntsHimNoMore) {
  LoadLevel("1_05B_HeadlessChicken");
  RunSeconds(12);
  Chicken()->SmellCake(MainRoom()->Item("Oven")->object);
  RunFrames(2);
  ASSERT_TRUE(Chicken()->IsIn(State::RunToOven));
  for (const State sighting : {State::LookOut, State::LookOutQuick, State::Run}) {
    Chicken()->Hunt(sighting);
    RunFrames(2);
    EXPECT_TRUE(Chicken()->IsIn(State::RunToOven));
  }
}

}  // namespace
