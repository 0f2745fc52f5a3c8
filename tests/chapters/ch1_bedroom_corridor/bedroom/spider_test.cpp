/*
 * Plays the spider's burst in its room, then checks that the eye ball can be seen and that no
 * logged line reports an event without a listener.
 */
#include "support/player_test.h"

namespace {

using SpiderTest = PlayerTest;

bool SomeEventWentUnheard(const std::vector<std::string>& logged) {
  return std::ranges::any_of(logged, [](const std::string& line) { return line.ends_with(": HAVE NO DELEGATE"); });
}

TEST_F(SpiderTest, TheBurstSpiderLeavesItsEyeBallAndItsEyesPassNoEventThatNobodyHears) {
  LoadLevel("1_01_GlimRoom2");
  RunSeconds(5);
  MainRoom()->Npc("Spider")->animations->Once("explode");
  RunSeconds(4);
  EXPECT_TRUE(MainRoom()->Item("EyeBall")->IsItemVisible());
  EXPECT_FALSE(SomeEventWentUnheard(logged));
}

}  // namespace
