#include "chapters/ch5_attic_bunny/snotty_bunny/fear.h"

#include <gmock/gmock.h>

#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class DogsFearTest : public PlayerTest {
 protected:
  static Ref<mono_5_02_DevirezFearManager> Fear() {
    return World::Get("Subroom_Main/Mono/DevirezFearManager")->Get<mono_5_02_DevirezFearManager>();
  }
  static Ref<Glimkin> Dog() { return Globals::devirez; }
  static Vec2 DogAt() { return Dog()->object->Position(); }
  static Ref<mono_5_02_DevirezFearObject> Area(std::string_view item) {
    return MainRoom()->items[item]->Child("ColliderDevirezFear")->Get<mono_5_02_DevirezFearObject>();
  }
  // Past the crash-landing, the dog in the window's light where it came down.
  static void EnterAfterTheCrash() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Globals::devirez->object->IsActive() && !IsInputLocked(); }, 30));
    RunFrames(2);
  }
  static void Teleport(Vec2 to) {
    const Ref<Object> dog = Dog()->object;
    dog->SetPosition(Vec3(to, dog->Position().z));
    RunFrames(3);
  }
};

// The dog flies out of the moonlight on its way to the dark left of the room: as it leaves the last light it stops,
// trembles with the input locked, and darts back in; then it is the player's again.
TEST_F(DogsFearTest, ADogThatLeavesTheLastLightFliesBackIntoIt) {
  EnterAfterTheCrash();
  const Ref<mono_5_02_DevirezFearManager> fear = Fear();
  ASSERT_TRUE(fear->inLight);
  EXPECT_EQ(fear->inLightIndex, mono_5_02_DevirezFearManager::kWindow);

  Tap({0, 3});
  ASSERT_TRUE(RunUntil([&] { return fear->fearInProgress; }, 10));
  EXPECT_FALSE(fear->inLight);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(Dog()->animations->Playing(), "fear_loop");

  ASSERT_TRUE(RunUntil([&] { return !fear->fearInProgress; }, 15));
  EXPECT_TRUE(fear->inLight);
  EXPECT_EQ(Dog()->animations->Playing(), "fly_happy");
  RunFrames(2);
  EXPECT_FALSE(IsInputLocked());
}

// From the dark the dog sets off nowhere; from the light, anywhere.
TEST_F(DogsFearTest, OnlyALitDogSetsOff) {
  EnterAfterTheCrash();
  const Ref<mono_5_02_DevirezFearManager> fear = Fear();
  // The moon goes behind a cloud, with the lamp out and the mound dark: it panics, finds no light wherever it flies,
  // and gives up in the dark.
  Area("Window")->Disable();
  Area("WindowCenter")->Disable();
  ASSERT_TRUE(RunUntil([&] { return fear->fearInProgress; }, 1));
  ASSERT_TRUE(RunUntil([&] { return !fear->fearInProgress; }, 40));
  RunFrames(3);
  const Vec2 inTheDark = DogAt();
  Tap(inTheDark + Vec2(-2, 1));
  RunSeconds(1);
  EXPECT_THAT(DogAt(), IsNear(inTheDark, 0.05f));
}

// The mound's light sends the dog back to the lamp's, where it has never been while the lamp is out: it makes for the
// lamp's own helper then, and not for a place that it never saw, in the dark.
TEST_F(DogsFearTest, AFlightBackToALightNeverEnteredMakesForItsHelper) {
  EnterAfterTheCrash();
  const Ref<mono_5_02_DevirezFearManager> fear = Fear();
  const Ref<AItem> mound = MainRoom()->Item("SnotMoundRight");
  const Vec2 between =
      (Vec2(mound->helpers["LeftHelper"]->Position()) + Vec2(mound->helpers["RightHelper"]->Position())) / 2.f;
  Boy()->object->SetPosition(Vec3(between.x, Boy()->object->Position().y, Boy()->object->Position().z));
  ASSERT_TRUE(RunUntil([&] { return Area("SnotMoundRight")->IsEnabled(); }, 3));
  ASSERT_FALSE(Area("Lamp")->IsEnabled());

  Teleport(mound->object->Position() + Vec3(0, 1.5f, 0));
  ASSERT_EQ(fear->inLightIndex, mono_5_02_DevirezFearManager::kSnotMoundRight);
  Teleport({-5, 3});
  ASSERT_TRUE(RunUntil([&] { return fear->fearInProgress; }, 1));
  ASSERT_TRUE(RunUntil([&] { return !fear->fearInProgress; }, 20));
  RunFrames(3);
  EXPECT_TRUE(fear->inLight);
  EXPECT_THAT(DogAt(),
              IsNear(fear->lightObjects[mono_5_02_DevirezFearManager::kLamp].escapeToLightHelper->Position(), 2));
}

// A checkpoint written while the dog flees through the dark brings it back there, with no fright running: it panics
// again and flies into the light, and is the player's once more within a few seconds.
TEST_F(DogsFearTest, ADogBroughtBackInTheDarkFliesIntoTheLight) {
  EnterAfterTheCrash();
  Tap({0, 3});
  ASSERT_TRUE(RunUntil([] { return Fear()->fearInProgress && !Fear()->inLight; }, 10));
  ComeBackFromACheckpoint(kLevel, 0);
  ASSERT_TRUE(RunUntil([] { return Dog()->object->IsActive() && !IsInputLocked(); }, 10));
  ASSERT_FALSE(Fear()->inLight);

  EXPECT_TRUE(RunUntil([] { return Fear()->inLight && !Fear()->fearInProgress && !IsInputLocked(); }, 8));
  const Vec2 lit = DogAt();
  Tap({lit.x + 2, 0});
  EXPECT_TRUE(RunUntil([&] { return glm::distance(DogAt(), lit) > 0.5f; }, 3));
}

// High under the window its cone and its centre beam overlap: the window, earlier in the list, is where the dog is
// counted, and both keep its place.
TEST_F(DogsFearTest, InTwoLightsAtOnceTheDogIsCountedInTheFirstAndSeenByBoth) {
  EnterAfterTheCrash();
  const Ref<mono_5_02_DevirezFearManager> fear = Fear();
  const Vec2 both = {11.2f, 3};
  Teleport(both);
  ASSERT_TRUE(Area("Window")->isTriggered());
  ASSERT_TRUE(Area("WindowCenter")->isTriggered());
  EXPECT_EQ(fear->inLightIndex, mono_5_02_DevirezFearManager::kWindow);
  for (const int light : {mono_5_02_DevirezFearManager::kWindow, mono_5_02_DevirezFearManager::kWindowCenter})
    EXPECT_THAT(fear->lightObjects[light].lastPositionInLight, IsNear(both, 0.01f));
  EXPECT_FALSE(fear->fearInProgress);
}

}  // namespace
