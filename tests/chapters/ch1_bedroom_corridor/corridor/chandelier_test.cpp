#include "chapters/ch1_bedroom_corridor/corridor/chandelier.h"

#include "support/player_test.h"

namespace {

using Chandelier = item_1_02_Chandelier_A;

class CorridorChandelierTest : public PlayerTest {
 protected:
  static Ref<Chandelier> Numbered(int number) {
    return MainRoom()->Item<Chandelier>("Chandelier" + std::to_string(number));
  }
};

// However the hall is laid out, a jump must not hold the input for ever while the body looks for a place below it.
TEST_F(CorridorChandelierTest, AJumpEndsWhenHisBodyCannotGetBelowTheHead) {
  LoadLevel("1_02_Corridor2");
  RunSeconds(12);
  const Ref<Chandelier> first = Numbered(1), second = Numbered(2);
  // The first time he sets off, a hand throws him back.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!IsInputLocked() && !Boy()->IsWalking()) Boy()->OrderTo(first);
        return first->glimkinTwisted && !IsInputLocked();
      },
      60));

  second->object->SetPosition(Vec3(70, second->object->Position().y, second->object->Position().z));
  first->JumpBy(1);
  RunSeconds(15);
  EXPECT_TRUE(second->glimkinTwisted);
  EXPECT_FALSE(IsInputLocked());
  EXPECT_FALSE(Boy()->IsWalking());
}

}  // namespace
