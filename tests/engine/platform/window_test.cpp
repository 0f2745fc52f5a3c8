/*
 * Checks the starting size of a window against several display sizes.
 */
#include "engine/platform/window.h"

#include <gmock/gmock.h>

TEST(WindowSize, FitsTheDisplayWithItsFrameAndKeepsItsShape) {
  struct Case {
    Vec2 room, expected;
  };
  // A 1024 wide room allows nine tenths, 921, and 518 keeps 16:9.
  for (const Case& each : {
           Case{{1920, 1050}, {1280, 720}},
           Case{{1024, 740}, {921, 518}},
           Case{{1366, 728}, {1164, 655}},
           Case{{800, 1280}, {720, 405}},
       }) {
    EXPECT_EQ(Window::SizeToFit({1280, 720}, each.room), each.expected) << each.room.x << "x" << each.room.y;
  }
}
