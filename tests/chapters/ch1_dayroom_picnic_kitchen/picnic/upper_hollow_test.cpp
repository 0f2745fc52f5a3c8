/*
 * Plays both heavy rolls of the upper hollow in the picnic level, then searches the log for an
 * event that was raised without a delegate.
 */
#include "support/player_test.h"

namespace {

using UpperHollowTest = PlayerTest;

TEST_F(UpperHollowTest, WhatRollsOutOfTheUpperHollowPassesNoEventThatNobodyHears) {
  LoadLevel("1_04F_Picnic");
  RunSeconds(5);
  const Ref<AnimationsFramework> hollow = MainRoom()->Item("UpperHollow")->animations;
  for (const char* roll : {"use_egg_heavy", "use_ball_heavy"}) {
    hollow->Once(roll);
    RunSeconds(2.5f);
  }
  EXPECT_FALSE(
      std::ranges::any_of(logged, [](const std::string& line) { return line.ends_with(": HAVE NO DELEGATE"); }));
}

}  // namespace
