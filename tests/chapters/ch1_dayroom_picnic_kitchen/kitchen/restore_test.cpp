#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/burner.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"
#include "presentation/lights/light_manager.h"
#include "support/player_test.h"

namespace {

using State = npc_1_05B_Chicken::State;

class KitchenRestoreTest : public PlayerTest {
 protected:
  static void Arrive() {
    LoadLevel("1_05B_HeadlessChicken");
    RunSeconds(12);
  }
  // The level is played again from the checkpoint just made.
  static void ComeBack() {
    Globals::SaveGame("Test");
    Arrive();
  }
  static Ref<item_1_05B_D_GasPipe> Burner() {
    return Subroom(item_1_05B_Oven::kCloseUp)->Item<item_1_05B_D_GasPipe>("GasPipe");
  }
};

// The show that would have sent it running is not kept, so it must not come back frozen in the middle of it.
TEST_F(KitchenRestoreTest, AChickenSavedWhileItLooksUpGoesBackToPecking) {
  Arrive();
  for (const State looking : {State::LookOut, State::LookOutQuick}) {
    Chicken()->ChangeState(looking);
    RunFrames(2);
    ASSERT_TRUE(Chicken()->IsIn(looking));
    ComeBack();
    EXPECT_TRUE(Chicken()->IsIn(State::Wait));
    EXPECT_TRUE(Chicken()->animations->IsPlaying("1+2_eat_larvae"));
  }
}

TEST_F(KitchenRestoreTest, ABurnerLitOnLowShinesAgain) {
  Arrive();
  ASSERT_EQ(Burner()->lightManager->valueFade, 0);
  Burner()->flameTurnOn = true;
  Burner()->flameLevel = item_1_05B_D_GasPipe::kLowFlame;
  ComeBack();
  EXPECT_TRUE(Burner()->flameTurnOn);
  EXPECT_GT(Burner()->lightManager->valueFade, 0);
}

}  // namespace
