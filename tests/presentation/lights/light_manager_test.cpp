/*
 * Puts a light through fades, size changes, fear and shocks, and reads the outcome from its
 * volumetric light: the red channel for brightness, the radius for size. The fixture builds an
 * oven's light and runs one frame before a test starts an effect. Sizes are given as multiples of
 * the resting radius, so an expected value is simply the product of the factors at work.
 */
#include "presentation/lights/light_manager.h"

#include "support/world_test.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::Ge;
using testing::Gt;
using testing::Le;
using testing::Lt;

class LightManagerTest : public WorldTest {
 protected:
  LightManagerTest() {
    Build("Oven: {light: {size: 10, shadows: true}}");
    light = World::First<LightManager>();
    RunFrames(1);
  }

  // The size that the light shows, as a multiple of its first.
  float Swell() const { return light->vLight->radius / 24; }
  std::vector<float> SwellsOver(int frames) const {
    std::vector<float> swells;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      swells.push_back(Swell());
    }
    return swells;
  }

  Ref<LightManager> light;
};

TEST_F(LightManagerTest, AFadeWaitsForItsDelayAndSwitchesTheLight) {
  light->StartFadeOut(1, Ease::easeInSine, 0.5f);
  RunSeconds(0.45f);
  EXPECT_EQ(light->vLight->color.r, 1);
  RunSeconds(0.55f);
  // One second in, half a second of delay has passed and half of the fade: a sine ease-in stands
  // at 1 - cos(45°) = 0.29, which leaves about 0.7.
  EXPECT_NEAR(light->vLight->color.r, 0.7f, 0.03f);
  RunSeconds(0.6f);
  EXPECT_FALSE(light->vLight->IsEnabled());
  EXPECT_FALSE(light->vShadow->IsEnabled());

  light->StartFadeIn(1);
  RunSeconds(0.5f);
  EXPECT_TRUE(light->vLight->IsEnabled());
  EXPECT_NEAR(light->vLight->color.r, 0.5f, 0.02f);
}

TEST_F(LightManagerTest, TheHeadLightGoesDarkAtOnceButStaysOn) {
  // The object's name makes the difference: under this name the light stays enabled at brightness
  // 0.
  light->object->name = "GlimkinLight";
  light->StartFadeOut(0);
  EXPECT_EQ(light->lightSprite->color, kBlack);
  EXPECT_EQ(light->vLight->color.r, 0);
  RunFrames(2);
  EXPECT_TRUE(light->vLight->IsEnabled());
}

TEST_F(LightManagerTest, AnUnknownEaseLeavesTheBrightness) {
  light->StartFadeOut(0.1f, Ease::spring);
  RunSeconds(0.2f);
  EXPECT_EQ(light->valueFade, 1);
  EXPECT_THAT(logged, Contains("UpdateFade: wrong ease type"));
}

TEST_F(LightManagerTest, ALampCanStartDarkAndBeFadedIn) {
  Build("Torch: {lamp: {size: 5, brightness: 0}}");
  const Ref<LightManager> torch = World::Get("Torch")->Get<LightManager>();
  EXPECT_EQ(torch->vLight->color.r, 0);
  torch->StartFadeIn(0.1f);
  RunSeconds(0.2f);
  // The fade leads to full brightness, not to the 0 that the lamp was built with.
  EXPECT_EQ(torch->vLight->color.r, 1);
}

TEST_F(LightManagerTest, BothSizesMakeTheRadius) {
  light->StartScale(20, 1);
  // Half way from 1 to 2 with a sine ease-in makes 1.29.
  EXPECT_NEAR(SwellsOver(30).back(), 1.29f, 0.01f);
  light->SetSize2(1.5f);
  // 20 / 10 from the finished scale, times 1.5, makes 3.
  EXPECT_NEAR(SwellsOver(40).back(), 3, 1e-4f);
}

TEST_F(LightManagerTest, FearRampsInPulsesAndRampsOut) {
  light->StartFear(1, 1.1f, 1, 4);
  EXPECT_NEAR(SwellsOver(17).back(), 1.05f, 0.002f);
  // Staying within 1 and 1.1 is not enough: coming close to both ends shows that it pulses.
  EXPECT_THAT(SwellsOver(58), AllOf(Each(AllOf(Ge(0.999f), Le(1.101f))), Contains(Gt(1.098f)), Contains(Lt(1.002f))));
  RunSeconds(0.4f);
  EXPECT_THAT(SwellsOver(20), Each(1));

  light->StartFear(1, 1.1f, LightManager::kEndless, 4);
  RunSeconds(5);
  EXPECT_THAT(SwellsOver(30), Contains(Gt(1.098f)));
  light->StopFear();
  // Stopping has no ramp: the very first frame is back at 1.
  EXPECT_THAT(SwellsOver(5), Each(1));
}

TEST_F(LightManagerTest, AShockFlickersForItsTimeOrUntilStopped) {
  light->StartShock(0.95f, 1.05f);
  RunSeconds(3);
  EXPECT_THAT(SwellsOver(60), AllOf(Each(AllOf(Ge(0.949f), Le(1.051f))), Contains(Gt(1.03f)), Contains(Lt(0.97f))));
  light->StartShock(0.5f, 0.6f, 0.2f);
  EXPECT_LT(SwellsOver(5).back(), 0.61f);
  // Fifteen frames, a quarter of a second, outlast the 0.2 seconds of this shock.
  EXPECT_EQ(SwellsOver(10).back(), 1);
}

}  // namespace
