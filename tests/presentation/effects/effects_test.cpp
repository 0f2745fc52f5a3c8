/*
 * Runs the visual effects in small scenes and compares positions, visibility and pool state after
 * set times. Scenes are built from short text descriptions or taken from the cellar level, and the
 * pooled effects are followed through a whole round: taken, shown, and free again. Several
 * expectations are worked out from the speed, delay or scale given in the scene, so changing a
 * number there means working out the expected values again.
 */
#include "core/animation/animations_framework.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "presentation/effects/air_bubbles.h"
#include "presentation/effects/blood_drop.h"
#include "presentation/effects/pool.h"
#include "support/cellar_test.h"

// A pool of three splashes of the grandfather's blood.
class test_SplashPool : public SplashPool {
 public:
  void OnCreate() override { Fill("Prefabs/5_05B_PossessedGrandpa/BloodParticle", 3); }
};
// Registering the class under its name lets a scene description ask for it, as the pool test does
// in Build.
REGISTER(test_SplashPool, SplashPool);

namespace {

using EffectsTest = CellarTest;

// An idle bubble stays in the world for its next use, so the flag tells which ones are in flight,
// not their existence.
std::vector<Ref<AirBubble>> BubblesInUse() {
  std::vector<Ref<AirBubble>> bubbles = World::All<AirBubble>();
  std::erase_if(bubbles, [](Ref<AirBubble> bubble) { return !bubble->use; });
  return bubbles;
}

// They start inside the water that he swims in and the shadow of a pipe, and look past both for the ceiling.
TEST_F(EffectsTest, BubblesPopUnderTheCeilingAndReturnToTheirPool) {
  Build(R"(
    Ceiling: {position: [0, 7.22], BoxCollider2D: {size: [10, 1]}}
    Water: {layer: 2, AirBubblesManager: {}, PolygonCollider2D: {points: [[-9, -9], [9, -9], [9, 9], [-9, 9]]}}
    Pipe: {position: [0, 3], ShadowCaster: {}, BoxCollider2D: {size: [10, 1]}}
  )");
  AirBubble::ceiling = World::Get("Ceiling");
  RunFrames(1);
  // Thirty are asked for and 25 come out, so further requests are dropped once the limit is
  // reached.
  for (int i = 0; i < 30; ++i) AirBubblesManager::CreateBubble({}, {.dx = 0.5f});
  const std::vector<Ref<AirBubble>> bubbles = BubblesInUse();
  EXPECT_EQ(bubbles.size(), 25u);

  RunSeconds(10);
  EXPECT_THAT(BubblesInUse(), testing::IsEmpty());
  for (const Ref<AirBubble>& bubble : bubbles) {
    // The ceiling's box is one unit high around 7.22, so its lower edge is at 6.72. The bubbles
    // end below it at 0.9 * 6.05 = 5.445, well past the pipe, which spans 2.5 to 3.5.
    EXPECT_NEAR(bubble->object->Position().y, 0.9f * 6.05f, 0.03f);
    EXPECT_FALSE(bubble->object->GetAllBelow<Renderer>().front()->IsEnabled());
  }
}

// Each splash shows only while its animation plays once, at a uniform size and a speed of its own; a pool that has
// none free starts nothing, and a stopped splash is free again at once.
TEST_F(EffectsTest, PooledSplashesShowOnceAndComeBackToTheirPool) {
  // The pool fills itself from a prefab of this level as soon as it is created, so the level has
  // to be set while Build runs. It is reset right afterwards.
  Resources::SetLevel("5_05B_PossessedGrandpa");
  Build("Pool: {test_SplashPool: {}}");
  Resources::SetLevel("");
  const Ref<SplashPool> pool = World::Get("Pool")->Get<SplashPool>();
  ASSERT_EQ(pool->particles.size(), 3u);
  for (const Ref<PooledSplash>& splash : pool->particles) EXPECT_FALSE(splash->IsInUse());

  const std::vector<Ref<PooledSplash>> started = {pool->StartParticle({1, 2, -5}), pool->StartParticle({3, 4, -5}),
                                                  pool->StartParticle({5, 6, -5})};
  EXPECT_FALSE(pool->StartParticle({7, 8, -5}));
  // The pool hands out its splashes in the order in which it holds them. That is why the stopped
  // middle one is the next to be offered here, and the first one once they are all free.
  EXPECT_EQ(started, pool->particles);
  for (const Ref<PooledSplash>& splash : started) {
    EXPECT_TRUE(splash->IsInUse());
    const Vec3 scale = splash->object->LocalScale();
    EXPECT_THAT(scale.x, testing::AllOf(testing::Ge(0.4f), testing::Le(1)));
    EXPECT_EQ(scale, Vec3(scale.x));
    EXPECT_THAT(splash->animations->GetTimeScale(), testing::AllOf(testing::Ge(0.4f), testing::Le(0.6f)));
    EXPECT_TRUE(splash->animations->IsPlaying("animation"));
  }
  EXPECT_EQ(Vec2(started[1]->object->Position()), Vec2(3, 4));

  started[1]->StopParticle();
  EXPECT_FALSE(started[1]->IsInUse());
  EXPECT_EQ(pool->GetParticle(), started[1]);
  RunSeconds(0.2f);
  EXPECT_TRUE(started[0]->IsInUse());

  RunSeconds(10);
  for (const Ref<PooledSplash>& splash : started) EXPECT_FALSE(splash->IsInUse());
  EXPECT_EQ(pool->GetParticle(), started[0]);
}

TEST_F(EffectsTest, TheCeilingIsTheLevelsOwn) {
  Build("Ceiling: {BoxCollider2D: {}}");
  // Keeping the object alive through the load is the point of the test. Otherwise the reference
  // would turn false because its object was destroyed, and nothing would show that the level
  // change clears it.
  World::Get("Ceiling")->KeepAcrossLevels();
  AirBubble::ceiling = World::Get("Ceiling");
  LoadLevel("test_cellar");
  RunFrames(1);
  ASSERT_TRUE(World::Find("Ceiling"));
  EXPECT_FALSE(AirBubble::ceiling);
}

TEST_F(EffectsTest, DriftersKeepComingAndLeave) {
  Build(R"(
    Leaves: {LeafManager: {leafPrefab: Prefabs/0_00C_PrologueIntro/LeafFly}}
    Seeds: {DandelionManager: {dandelionPrefab: Prefabs/1_04F_Picnic/DandelionFly}}
    Chimney: {position: [3, 4], SmokeIntroManager: {smokePrefab: Prefabs/0_00C_PrologueIntro/SmokeIntro}}
  )");
  RunFrames(3);
  const std::vector<Ref<Object>> leaves = World::Get("Leaves")->Children();
  EXPECT_EQ(leaves.size(), 9u);
  EXPECT_EQ(World::Get("Seeds")->Children().size(), 26u);

  const Ref<Object> puff = World::Get("Chimney")->Children().at(0);
  const Vec2 start = leaves.back()->Position();
  RunSeconds(4.5f);
  // A leaf's speed goes with its size, so the distance is divided by the scale as well as by the
  // 4.5 seconds. What remains is the drift of a leaf at scale 1: 2 to the right and 0.375 down per
  // second.
  const Vec2 drift = (Vec2(leaves.back()->Position()) - start) / leaves.back()->Scale().x / 4.5f;
  EXPECT_LT(glm::distance(drift, Vec2(2, -0.375f)), 0.02f);
  EXPECT_NEAR(puff->Position().y, 4.68f, 0.01f);

  RunSeconds(80);
  EXPECT_FALSE(puff);
  // The nine first leaves are gone, while the manager still has children: new leaves have taken
  // their place.
  EXPECT_THAT(leaves, testing::Each(testing::IsFalse()));
  EXPECT_THAT(World::Get("Leaves")->Children(), testing::Not(testing::IsEmpty()));
}

TEST_F(EffectsTest, ACloudWaitsBeforeEachCrossing) {
  Build("Cloud: {Cloud: {speed: -1, delay: 2, intervalTimeBetweenRestart: 3}}");
  // The seconds add up. The cloud waits 2 + 3 = 5 s, so it is still at 0 after 4.9 s and at -0.5
  // after 5.5 s. By 6.1 s it has crossed and been set back to 1, where it waits another 5 s: still
  // there at 10.8 s, and at 0.5 after 11.5 s.
  const std::pair<float, float> kPlacesAfter[] = {{4.9f, 0}, {0.6f, -0.5f}, {0.6f, 1}, {4.7f, 1}, {0.7f, 0.5f}};
  for (const auto& [seconds, x] : kPlacesAfter) {
    RunSeconds(seconds);
    EXPECT_NEAR(World::Get("Cloud")->Position().x, x, 0.06f);
  }
}

TEST_F(EffectsTest, BloodLandsToTheSideAndBelowAndIsFreeAfterItsSplash) {
  EnterCellar();
  const Ref<Object> neck = World::Create("Neck");
  const auto drop = World::Instantiate("Prefabs/1_05B_HeadlessChicken/Blood")->Get<mono_3_03F_Blood>();
  const Ref<Renderer> splash = drop->object->Child("skel_3_03F_blood_splash")->Get<Renderer>();
  // The same drop runs twice, so the second pass also proves that the first left it reusable. The
  // splash comes between 1 and 1.3 s, on the side opposite to the sign of dir: at x = -5.2 for 1.
  for (const float dir : {1.f, -1.f}) {
    drop->Run(drop->StartBloodingSequenceCoroutine(neck, dir));
    RunSeconds(1);
    EXPECT_FALSE(splash->IsEnabled());
    RunSeconds(0.3f);
    EXPECT_TRUE(drop->inUse && splash->IsEnabled());
    EXPECT_LT(glm::distance(Vec2(splash->object->Position()), Vec2(-5.2f * dir, -8.1f)), 0.3f);
    RunSeconds(1);
    EXPECT_FALSE(drop->inUse || splash->IsEnabled());
  }
}

TEST_F(EffectsTest, ALandscapeGoesPartOfTheWayWithTheCamera) {
  SetScreen(1024, 768);
  EnterCellar();
  Main()->SetEnabled(false);
  Build("Hills: {LandspacePlane: {offset: [1, .5, 0]}}");
  RunFrames(1);
  const Ref<Object> camera = Camera::Main()->object;
  // The camera goes 2.369 across and 4 up, while the hills end at just 1 and 2.
  camera->SetPosition(camera->Position() + Vec3(2.369f, 4, 0));
  RunFrames(1);
  EXPECT_LT(glm::distance(World::Get("Hills")->Position(), Vec3(1, 2, 0)), 0.01f);
}

}  // namespace
