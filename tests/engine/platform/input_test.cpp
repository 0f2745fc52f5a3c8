/*
 * Feeds a whole tap and key press between two frames and checks that neither is lost.
 */
#include "engine/platform/input.h"

#include "support/world_test.h"

using Inputs = WorldTest;

TEST_F(Inputs, ATapBetweenTwoFramesIsHeldForOne) {
  Input::Feed::Finger(7, {10, 20});
  Input::Feed::FingerLifted(7);
  Input::Feed::Key("Escape", true);
  Input::Feed::Key("Escape", false);
  // Press and release are both queued by now; this frame shows the press, the next the release.
  RunFrames(1);
  EXPECT_TRUE(Input::WentDown(MouseButton::Left));
  EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
  EXPECT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Axis("Cancel"), 1);
  RunFrames(1);
  EXPECT_TRUE(Input::WentUp(MouseButton::Left));
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_EQ(Input::Axis("Cancel"), 0);
}
