/*
 * Runs each case twice, with one level flag set and unset, and compares what the framework does.
 * The fixture enters the level first and the case then changes the flag on the live InitManagers,
 * so the flag must be set before the action that reads it.
 */
#include "chapters/chapter.h"
#include "core/scenes/init_managers.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "support/cellar_test.h"

// What a level says of itself in its YAML, and what the framework then does differently. Each case is tried with the
// flag and without it.
namespace {

class LevelFlagsTest : public CellarTest, public testing::WithParamInterface<bool> {
 protected:
  LevelFlagsTest() { EnterCellar(); }

  static InitManagers& Level() { return *Globals::managers->Get<InitManagers>(); }
  static bool Says() { return GetParam(); }
};

// The generator gives the two runs readable names, so a failure tells which state of the flag
// broke.
INSTANTIATE_TEST_SUITE_P(, LevelFlagsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& flag) { return flag.param ? "Said" : "Unsaid"; });

TEST_P(LevelFlagsTest, InTheCloseUpsTheListenerStaysWithHimOrGoesWithTheCamera) {
  Level().listenerStaysWithHim = Says();
  EnterSubroom("Subroom_Painting");
  RunSeconds(2.5f);
  const Ref<Object> listener = Globals::musicObject;
  if (Says()) {
    EXPECT_FALSE(listener->Parent());
    // Compared in two dimensions, because the depth of the listener does not matter here.
    EXPECT_LT(glm::distance(Vec2(listener->Position()), Vec2(Boy()->GetHeadHelper()->Position())), 0.5f);
  } else {
    EXPECT_EQ(listener->Parent(), InitManagers::cameraMain->object);
  }
}

TEST_P(LevelFlagsTest, AFadingHeadLightKeepsItsShadowOrShrinksIt) {
  Level().fadesKeepShadows = Says();
  const Ref<LightManager> light = HeadLight();
  ASSERT_TRUE(light->vShadow);
  light->StartFade(0.5f, 0.2f, Ease::easeInOutSine);
  RunSeconds(0.5f);
  // The fade goes to half strength. With the flag the shadow keeps its ratio of 0.5 to the light;
  // without it the ratio is halved as well, 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(light->vShadow->radius / light->vLight->radius, Says() ? 0.5f : 0.25f, 0.01f);
}

TEST_P(LevelFlagsTest, ShowingWhatCanBeTouchedLeavesHimWalkingOrStopsHim) {
  Level().keepsHimGoing = Says();
  Boy()->OrderTo(Vec2(Boy()->object->Position()) + Vec2(-6, 0));
  RunSeconds(0.3f);
  // Guards the comparison below: had he already arrived, the unset case would pass without
  // anything having stopped him.
  ASSERT_TRUE(Boy()->IsWalking());
  Main()->HighlightAll();
  RunFrames(1);
  EXPECT_EQ(Boy()->IsWalking(), Says());
}

TEST_P(LevelFlagsTest, UnderWaterHisDeathMakesTheFloorSolid) {
  Level().underWater = Says();
  Boy()->StartGameOver();
  RunFrames(2);
  EXPECT_EQ(bool(NavigationMap::Current()->object->Find<RimCollider2D>()), Says());
}

TEST_P(LevelFlagsTest, CheckpointsOfAnOlderVersionAreKeptOrDeleted) {
  Level().keepsOlderSaves = Says();
  Globals::SaveGame("Old");
  // Written after the save, so that the checkpoint just made counts as one of another version when
  // it is loaded.
  Preferences::SetInt("SAVE_VERSION", 14);
  EXPECT_EQ(Globals::LoadGame(), Says());
  EXPECT_EQ(LevelSerializer::SavedGames()["test_cellar"].empty(), !Says());
}

TEST_P(LevelFlagsTest, ARestoreTellsTheObjectsInsideTheCallOrAfterAPhysicsStep) {
  Level().restoresAtOnce = Says();
  Globals::SaveGame("Here");
  ASSERT_TRUE(Globals::LoadGame());
  // Read before any frame has run. Without the flag the restore is still open here and ends within
  // the next frame.
  EXPECT_EQ(LevelSerializer::IsDeserializing, !Says());
  RunFrames(1);
  EXPECT_FALSE(LevelSerializer::IsDeserializing);
}

}  // namespace
