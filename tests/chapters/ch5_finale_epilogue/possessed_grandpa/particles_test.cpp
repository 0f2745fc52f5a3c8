#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/meat.h"
#include "engine/assets/resources.h"
#include "support/world_test.h"

namespace {

// The pools' pieces are the level's puppets.
class GrandpaParticlesTest : public WorldTest {
 protected:
  GrandpaParticlesTest() { Resources::SetLevel("5_05B_PossessedGrandpa"); }
  ~GrandpaParticlesTest() override { Resources::SetLevel(""); }
};

int InUse(const auto& pool) {
  return static_cast<int>(std::ranges::count_if(pool, [](const auto& one) { return one->IsInUse(); }));
}

// The pool makes its 250 lumps at once. A lump flies up and out from where it starts, falls ever faster, grows a
// little and is gone at the boards; with all of them flying a burst adds none, and one that starts on the boards
// moves for a frame before it goes.
TEST_F(GrandpaParticlesTest, MeatFliesFallsToTheBoardsAndThePoolNeverRunsOver) {
  Build("Meat: {mono_5_05B_C_MeatParticleManager: {}}");
  const Ref<mono_5_05B_C_MeatParticleManager> pool = World::Get("Meat")->Get<mono_5_05B_C_MeatParticleManager>();
  ASSERT_EQ(pool->particles.size(), 250u);
  EXPECT_EQ(InUse(pool->particles), 0);

  pool->StartParticle(0, 0, -5, 2);
  const Ref<mono_5_05B_C_MeatParticle> lump = pool->particles.front();
  EXPECT_TRUE(lump->IsInUse());
  EXPECT_TRUE(lump->animations->IsPlaying("particle2"));
  RunSeconds(0.5f);
  EXPECT_NEAR(glm::length(Vec2(lump->object->Position())), 6, 1.5f);
  EXPECT_GT(lump->object->LocalScale().x, 0.8f + 0.2f);
  RunSeconds(6);
  EXPECT_FALSE(lump->IsInUse());
  EXPECT_LE(lump->object->Position().y, mono_5_05B_C_MeatParticle::kFloor);

  for (int i = 0; i < 260; ++i) pool->StartParticle(0, 5, -5, 1 + i % 3);
  EXPECT_EQ(InUse(pool->particles), 250);
  EXPECT_EQ(pool->GetParticle(), nullptr);

  const Ref<mono_5_05B_C_MeatParticle> low = pool->particles.back();
  low->StopParticle();
  low->StartParticle(3, -14, -5, 1);
  EXPECT_TRUE(low->IsInUse());
  EXPECT_NE(Vec2(low->object->Position()), Vec2(3, -14));
  RunFrames(1);
  EXPECT_FALSE(low->IsInUse());
}

// 120 fireballs wait unseen; a launched one flies on from its start, turning and growing, until it leaves the room;
// with all of them out the pool has none to give.
TEST_F(GrandpaParticlesTest, FireballsFlyOutOfTheRoomAndThePoolRunsDry) {
  Build("Fireballs: {mono_5_05B_FireballParticleManager: {}}");
  const Ref<mono_5_05B_FireballParticleManager> pool =
      World::Get("Fireballs")->Get<mono_5_05B_FireballParticleManager>();
  ASSERT_EQ(pool->fireballs.size(), 120u);
  const Ref<mono_5_05B_FireballParticle> ball = pool->GetFireball();
  ASSERT_TRUE(ball);
  EXPECT_FALSE(ball->IsUse());
  ball->SetStartPosition({0, 0, -5}, 90);
  EXPECT_TRUE(ball->IsUse());
  EXPECT_NE(pool->GetFireball(), ball);
  RunSeconds(0.25f);
  EXPECT_NEAR(glm::length(Vec2(ball->object->Position())), 4, 0.3f);
  EXPECT_GT(ball->scale.x, 0.1f + 0.15f);
  RunSeconds(2);
  EXPECT_FALSE(ball->IsUse());

  for (const auto& one : pool->fireballs) one->SetStartPosition({0, 0, -5}, 0);
  EXPECT_EQ(pool->GetFireball(), nullptr);
}

// The table of his unused fireball rounds: each name plays on one track, and the rounds wrap round after the fourth.
TEST_F(GrandpaParticlesTest, TheFourRoundsOfFireballsWrapRound) {
  Build("Patterns: {mono_5_05B_GrandpaAttackPatterns: {}}");
  const Ref<mono_5_05B_GrandpaAttackPatterns> patterns =
      World::Get("Patterns")->Get<mono_5_05B_GrandpaAttackPatterns>();
  EXPECT_EQ(patterns->GetAnimToTrackMapping("evil_fire_idle"), 2);
  EXPECT_EQ(patterns->GetAnimToTrackMapping("evil_moustache2_tired_reverse"), 6);
  EXPECT_EQ(patterns->GetActualPattern().subAttacksList.size(), 8u);
  EXPECT_THAT(patterns->GetActualPattern().subAttacksList[5].subAttack,
              testing::ElementsAre("evil_fireball1", "evil_fireball3"));
  EXPECT_FALSE(patterns->PatternLevelUp());
  EXPECT_THAT(patterns->GetActualPattern().subAttacksList[7].subAttack, testing::ElementsAre("20.0"));
  EXPECT_FALSE(patterns->PatternLevelUp());
  EXPECT_EQ(patterns->GetActualPattern().subAttacksList.size(), 21u);
  EXPECT_FALSE(patterns->PatternLevelUp());
  EXPECT_EQ(patterns->GetActualPattern().subAttacksList.size(), 33u);
  EXPECT_TRUE(patterns->PatternLevelUp());
  EXPECT_EQ(patterns->GetCurrentPatternIndex(), 0);
}

}  // namespace
