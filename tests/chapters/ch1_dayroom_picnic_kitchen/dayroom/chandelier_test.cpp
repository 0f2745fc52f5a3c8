/*
 * Sends the boy to hang from the chandelier and gets him off it twice, first by an order to the
 * door and then by a short push of the stick, checking each time that the stick steers him
 * afterwards.
 */
#include "support/player_test.h"

namespace {

class ChandelierTest : public PlayerTest {
 protected:
  static void Visit(std::string_view item) {
    Boy()->OrderTo(MainRoom()->Item(item));
    RunSeconds(8);
  }
  static bool Hangs() { return Boy()->GetHeadHelper()->name == "LightHeadHelper"; }
};

TEST_F(ChandelierTest, AWalkThatWaitedForHisHeadLeavesTheStickOnAndIsNotRepeated) {
  LoadLevel("1_03_Dayroom2");
  RunSeconds(12);
  Visit("Chandelier");
  ASSERT_TRUE(Hangs());
  Visit("Door");
  EXPECT_FALSE(Hangs());
  EXPECT_TRUE(Boy()->MoveSystem()->StickSteers());

  Visit("Chandelier");
  ASSERT_TRUE(Hangs());
  EXPECT_FALSE(Boy()->MoveSystem()->StickSteers());
  const float under = Boy()->object->Position().x;
  TakePad();
  PushStick({0, -1});
  RunSeconds(0.2f);
  PushStick({});
  RunSeconds(6);
  EXPECT_FALSE(Hangs());
  EXPECT_FALSE(IsInputLocked());
  EXPECT_TRUE(Boy()->MoveSystem()->StickSteers());
  // Compared exactly: a repeat of the earlier walk to the door would have moved him.
  EXPECT_EQ(Boy()->object->Position().x, under);
}

}  // namespace
