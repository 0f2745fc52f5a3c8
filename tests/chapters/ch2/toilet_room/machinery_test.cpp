#include "engine/assets/drawing.h"
#include "support/world_test.h"

namespace {

using ToiletMachineryTest = WorldTest;

// The switch is tapped at the foot of its cable, so that is where its box must be painted, and not only in the dream
// that shows the box alone.
TEST_F(ToiletMachineryTest, TheFanSwitchIsPaintedWithItsBoxAtTheFootOfItsCable) {
  const Rect bounds = Sprite::Load("levels/2_04_DeverurPuzzle/machinery/fan_switch")->bounds;

  EXPECT_TRUE(bounds.Contains({0, 0}));
  EXPECT_TRUE(bounds.Contains({0, -0.6f}));
  EXPECT_GT(bounds.max.y, 9);
  ASSERT_NE(Sprite::Find("levels/2_04_DeverurPuzzle/machinery/fan_switch_box"), nullptr);
}

}  // namespace
