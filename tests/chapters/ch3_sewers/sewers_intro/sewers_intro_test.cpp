#include "core/scenes/game_scene_manager.h"
#include "engine/world/levels.h"
#include "presentation/effects/air_bubbles.h"
#include "support/world_test.h"

namespace {

using SewersIntroTest = WorldTest;

int BubblesInUse() {
  return static_cast<int>(
      std::ranges::count_if(World::All<AirBubble>(), [](Ref<AirBubble> bubble) { return bubble->use; }));
}

// How far the head has come of its way down to the helper.
float ShareOfTheFall(Vec2 start) {
  const Vec2 end = World::Get("FallHelper")->Position();
  const Vec2 head = World::Get("GlimHead")->Position();
  return glm::dot(head - start, end - start) / glm::dot(end - start, end - start);
}

// The head waits, drops fast while it breathes out its bubbles, and then drifts, still on its way when the level ends.
TEST_F(SewersIntroTest, TheHeadSinksTowardsTheHelperAndBreathesOutOnlyWhileItDropsFast) {
  LoadLevel("3_00C_SewersIntro");
  RunFrames(1);
  const Vec2 start = World::Get("GlimHead")->Position();
  RunSeconds(3.1f);
  EXPECT_NEAR(ShareOfTheFall(start), 0, 1e-4f);
  EXPECT_EQ(BubblesInUse(), 0);

  RunSeconds(1.5f);
  EXPECT_GT(BubblesInUse(), 3);
  RunSeconds(1.8f);
  EXPECT_NEAR(ShareOfTheFall(start), 0.642f, 0.01f);

  // The last bubbles have popped, and none came after them.
  RunSeconds(6.5f);
  const int before = BubblesInUse();
  RunSeconds(0.6f);
  EXPECT_LE(BubblesInUse(), before);
  EXPECT_NEAR(ShareOfTheFall(start), 0.642f + 6.9f / 30, 0.01f);
  EXPECT_LT(ShareOfTheFall(start), 1);
}

// The clock runs on past the exit, which is asked for once; the level then holds the black for the rest of 2.5 s
// beyond the fade-out before it goes on.
TEST_F(SewersIntroTest, ItLeavesOnceAndHoldsTheBlackBeforeGoingOn) {
  LoadLevel("3_00C_SewersIntro");
  RunSeconds(13.1f);
  EXPECT_EQ(GameSceneManager::exitLevel, "");
  RunSeconds(0.2f);
  EXPECT_EQ(GameSceneManager::exitLevel, "3_03F_Fishing");

  // The fade-out takes 1.5 s and the hold 2.5 s from the exit; then the sound fades out before the level goes.
  float left = 0;
  for (; left < 6 && Levels::Is("3_00C_SewersIntro"); left += 0.05f) RunSeconds(0.05f);
  EXPECT_GT(left, 3.6f);
  EXPECT_LT(left, 4.5f);
  RunSeconds(3);
  EXPECT_TRUE(Levels::Is("3_03F_Fishing"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  EXPECT_FALSE(std::ranges::any_of(
      logged, [](const std::string& line) { return line.find("already exiting") != std::string::npos; }));
}

}  // namespace
