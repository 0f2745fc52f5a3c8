#include "engine/world/scheduler.h"
#include "support/player_test.h"

namespace {

class CorridorWindowTest : public PlayerTest {
 protected:
  // How many sequences run on the hall's window: its leaves loop, when nobody is looking out.
  static long LeafLoops() {
    return std::ranges::count_if(Scheduler::DescribeRunning(), [](const std::string& line) {
      return line.find("/Subroom_Main/Items/Window (item_1_02_Window_A)") != std::string::npos;
    });
  }
};

TEST_F(CorridorWindowTest, TheLeavesBlowOnOneLoopHoweverOftenHeLooksOutAndAfterARestore) {
  LoadLevel("1_02_Corridor2");
  RunSeconds(12);
  ASSERT_FALSE(IsInputLocked());
  EXPECT_EQ(LeafLoops(), 1);

  for (int look = 0; look < 3; ++look) {
    EnterSubroom("Subroom_A_Window");
    RunSeconds(3);
    ReturnToMainRoom();
    RunSeconds(3);
  }
  EXPECT_EQ(LeafLoops(), 1);

  // The opening saved a checkpoint, which the level's next start restores.
  LoadLevel("1_02_Corridor2");
  RunSeconds(4);
  EXPECT_EQ(LeafLoops(), 1);
  EnterSubroom("Subroom_A_Window");
  RunSeconds(3);
  ReturnToMainRoom();
  RunSeconds(3);
  EXPECT_EQ(LeafLoops(), 1);
}

}  // namespace
