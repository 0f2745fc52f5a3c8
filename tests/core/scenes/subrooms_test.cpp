/*
 * Checks how the cellar level switches between its subrooms and leaves for other levels, and what
 * the camera, the fade and the input lock do meanwhile. A switch locks input, covers the picture,
 * changes the current subroom and uncovers it again, so many cases sample single frames or look
 * shortly before and after an expected moment. Fade, exit and scene counters are static state,
 * which a case must set up before it relies on it.
 */
#include "core/camera/camera_movement.h"
#include "core/items/item.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/init_managers.h"
#include "engine/render/camera.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "fixtures/classes/cellar.h"
#include "presentation/menus/main_menu_button.h"
#include "support/cellar_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using SubroomsTest = CellarTest;

Ref<Object> View() { return InitManagers::cameraMain->object; }

TEST_F(SubroomsTest, InputIsLockedForTheWholeOfASwitch) {
  EnterCellar();
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  bool wasCovered = false;
  // The condition is asked before the first frame, so input has to be locked by the call itself;
  // otherwise the loop is skipped and wasCovered stays false. The 600 frames keep a switch that
  // hangs from running forever.
  for (int frame = 0; frame < 600 && !CursorManager::ShowCursor(); ++frame) {
    RunFrames(1);
    wasCovered |= FadeManager::FadeInProgress();
    // Once a fade has been seen the flag stays set, so the main subroom has to be current in each
    // frame before that and in none after it.
    ASSERT_EQ(Main()->IsCurrent(), !wasCovered);
  }
  EXPECT_TRUE(wasCovered);
  EXPECT_TRUE(CursorManager::ShowCursor());
  EXPECT_EQ(FadeManager::color.a, 0);
  EXPECT_EQ(View()->Position(), Vec3(0, 100, -10));
}

TEST_F(SubroomsTest, ASwitchToNowhereOrToHereIsRefused) {
  EnterCellar();
  GameSceneManager::StartSceneWithName("Subroom_Main");
  GameSceneManager::StartSceneWithName("subroom_painting");
  // The second name differs from the real one in case alone, so the lookup of subrooms heeds case.
  // The direction of 0 shows that neither call began a fade.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Scene started twice."), HasSubstr("Scene doesn't exist?")));
  EXPECT_EQ(FadeManager::direction, 0);
}

TEST_F(SubroomsTest, AnIntroTakesTheMainSubroomsPlaceOnceAndAtOnce) {
  EnterCellar();
  ASSERT_TRUE(Main()->PresentIntroOnce("Subroom_Painting"));
  // Nothing was faded out for it.
  EXPECT_EQ(GameSceneManager::actualSubScene->object->name, "Subroom_Painting");
  RunSeconds(2);
  GameSceneManager::StartScene(Main());
  RunSeconds(3);
  EXPECT_TRUE(Main()->IsCurrent());
  // The answer tells whether the intro was shown; on false the main subroom simply stays.
  EXPECT_FALSE(Main()->PresentIntroOnce("Subroom_Painting"));
  EXPECT_TRUE(Main()->IsCurrent());
}

TEST_F(SubroomsTest, ADrawerSlidesOutAsItIsEnteredAndBackAsItIsLeft) {
  EnterCellar();
  const Ref<SubGameScene> drawer = GameSceneManager::GetSceneWithName("Subroom_Drawer");
  const auto slid = [&] { return drawer->cameraMovement->cameraOffsetMoving.y; };
  // The second visit shows that leaving put the drawer back to -4, from where it can slide out
  // again to 0.
  for (int visit = 0; visit < 2; ++visit) {
    GameSceneManager::StartSceneWithName("Subroom_Drawer");
    float farthest = 0;
    // lockedWhileSliding starts as true and would stay so if no frame fell into the slide, which
    // is why sliding is checked along with it.
    bool sliding = false, lockedWhileSliding = true;
    for (int frame = 0; frame < 3 * 60; ++frame) {
      RunFrames(1);
      farthest = std::min(farthest, slid());
      // The ends of the slide are left out, as the lock may change there; between -3.5 and -0.5
      // the drawer is surely on its way.
      if (slid() < -0.5f && slid() > -3.5f) {
        sliding = true;
        lockedWhileSliding &= !CursorManager::ShowCursor();
      }
    }
    // It comes out from where the last visit left it.
    EXPECT_NEAR(farthest, -4, 0.25f);
    EXPECT_FLOAT_EQ(slid(), 0);
    EXPECT_TRUE(sliding && lockedWhileSliding);
    EXPECT_TRUE(CursorManager::ShowCursor());

    GameSceneManager::StartScene(Main());
    RunSeconds(3);
    EXPECT_FLOAT_EQ(slid(), -4);
  }
}

TEST_F(SubroomsTest, AFadeOutGoesOnFromThePresentCoveringAndWaitsWhileBlocked) {
  EnterCellar();
  FadeManager::fadeInTime = FadeManager::fadeOutTime = 2;
  FadeManager::FadeIn();
  RunSeconds(1);
  // Halfway through the two seconds the covering is 0.5 * 0.5 = 0.25, not 0.5.
  EXPECT_NEAR(FadeManager::color.a, 0.25f, 1e-3f);

  FadeManager::FadeOut();
  FadeManager::blockFadeManager = true;
  // Longer than the whole fade would take, so it is the block that keeps it unfinished.
  RunSeconds(3);
  EXPECT_TRUE(FadeManager::FadeInProgress());
  FadeManager::blockFadeManager = false;
  // Fades have to run on while game time stands still.
  Time::scale = 0;
  // From a covering of 0.25 the rest takes 0.75 * 0.75 * 2 = 1.125 seconds. The fade is looked at
  // 0.05 seconds before that moment and again 0.05 seconds after it.
  RunSeconds(0.75f * 0.75f * 2 - 0.05f);
  EXPECT_EQ(FadeManager::direction, -1);
  RunSeconds(0.1f);
  EXPECT_EQ(FadeManager::direction, 0);
}

TEST_F(SubroomsTest, TheLayoutFollowsTheScreen) {
  // The close-up keeps half a width of at least 7.68 * 16 / 9 = 13.653 in view. At 4:3 the camera
  // grows to 13.653 * 3 / 4 = 10.24 for this, while wider screens stay at 7.68. The back button
  // sits 1.8 above the lower edge: -10.24 + 1.8 = -8.44 and -7.68 + 1.8 = -5.88.
  struct Layout {
    int width, height;
    float cameraSize, signX;
    Vec2 backButton;
  };
  SetScreen(1024, 768);
  EnterCellar();
  // The main subroom does not grow on the same 4:3 screen; the close-up does.
  EXPECT_EQ(InitManagers::cameraMain->orthographicSize, 7.68f);
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(2);
  // The first is the screen that it began on; after that the window is reshaped.
  for (const Layout& wanted : {Layout{1024, 768, 10.24f, -11.3323f, {-11.853f, -8.44f}},
                               Layout{1280, 720, 7.68f, -11.3323f, {-11.853f, -5.88f}},
                               Layout{2100, 900, 7.68f, -12.2f, {-11.853f, -5.88f}}}) {
    SCOPED_TRACE(wanted.width);
    SetScreen(wanted.width, wanted.height);
    RunFrames(1);
    EXPECT_NEAR(InitManagers::cameraMain->orthographicSize, wanted.cameraSize, 1e-3f);
    EXPECT_NEAR(View()->Child("InventoryParent")->LocalPosition().y, wanted.cameraSize, 1e-3f);
    // The inventory grows with the view to keep its size on the screen: 10.24 / 7.68 = 1.333.
    EXPECT_NEAR(View()->Child("InventoryParent")->LocalScale().x, wanted.cameraSize / 7.68f, 1e-3f);
    for (const char* sign : {"DontTouch", "InventoryButton"}) {
      EXPECT_NEAR(View()->Child(sign)->LocalPosition().x, wanted.signX, 1e-3f);
      EXPECT_NEAR(View()->Child(sign)->LocalPosition().y, wanted.cameraSize * 0.8f, 1e-3f);
    }
    const Ref<Object> stripe = View()->Child("StripeRight");
    const float stripeWidth = std::abs(stripe->LocalScale().x);
    // The inner edge of the stripe is its centre less half its width. A stripe of no width covers
    // nothing, wherever it stands.
    EXPECT_TRUE(stripeWidth == 0 || stripe->LocalPosition().x - stripeWidth / 2 > 13.5f) << "it hides the picture";
    const Ref<Object> button = GameSceneManager::GetSceneWithName("Subroom_Painting")->backButtonFromSubScene->object;
    EXPECT_LT(glm::distance(Vec2(button->LocalPosition()), wanted.backButton), 0.2f);
  }
}

TEST_F(SubroomsTest, TheCameraReturnsToWhereItsFirstMoveBegan) {
  EnterCellar();
  const float home = View()->Position().x;
  Main()->MoveCamera({5, 0, 0}, 0.5f, {.narrowing = false, .toWorldPoint = true});
  // Without forceMove a camera that has already been moved ignores a further move, so it ends at
  // 5.
  Main()->MoveCamera({9, 0, 0}, 0.5f, {.narrowing = false, .toWorldPoint = true});
  RunSeconds(1.5f);
  EXPECT_NEAR(View()->Position().x, 5, 1e-3f);
  Main()->MoveCamera({9, 0, 0}, 0.5f, {.forceMove = true, .narrowing = false, .toWorldPoint = true});
  RunSeconds(1);
  EXPECT_NEAR(View()->Position().x, 9, 1e-3f);
  EXPECT_TRUE(Main()->IsCameraMoved());

  // The way back leads to the place before the first move, not to 5, where the forced move began.
  Main()->ReturnMoveCamera(0.5f);
  RunSeconds(1);
  EXPECT_NEAR(View()->Position().x, home, 1e-3f);
  EXPECT_FALSE(Main()->IsCameraMoved());
}

// A narrowed move forced over an earlier one stands the camera at its own target, or as near as following could take
// it, and not where the target lies from the first move's end.
TEST_F(SubroomsTest, ANarrowedMoveForcedOverAnotherEndsAtItsOwnTarget) {
  EnterCellar();
  const Ref<SubGameScene> room = Main();
  const float start = room->cameraMovement->cameraStartPosition.x;
  // The follower narrows offsets from the camera's start, not world positions, so the start is
  // taken off before and added again after.
  const auto narrowed = [&](float x) { return start + room->cameraFollowingX->NarrowPositionX(x - start); };
  room->MoveCamera({narrowed(start - 3), 0, 0}, 0.5f);
  RunSeconds(1);
  EXPECT_NEAR(View()->Position().x, narrowed(start - 3), 1e-3f);
  room->MoveCamera({start + 2, 0, 0}, 0.5f, {.forceMove = true});
  RunSeconds(1);
  EXPECT_NEAR(View()->Position().x, narrowed(start + 2), 1e-3f);
  // Far beyond what following can reach, so the limit decides where the camera ends.
  room->MoveCamera({start + 500, 0, 0}, 0.5f, {.forceMove = true});
  RunSeconds(1);
  EXPECT_NEAR(View()->Position().x, narrowed(start + 500), 1e-3f);
  room->ReturnMoveCamera(0.5f);
  RunSeconds(1);
  EXPECT_FALSE(room->IsCameraMoved());
}

TEST_F(SubroomsTest, TheMusicObjectOutlivesItsLevel) {
  EnterCellar();
  const Ref<Object> music = Globals::musicObject;
  GameSceneManager::StartExitToLevel("test_yard");
  RunSeconds(5);
  EXPECT_EQ(Levels::Name(), "test_yard");
  // The same object, not a new one of the same kind, or the music would begin again with the
  // level.
  EXPECT_TRUE(music && music == Globals::musicObject);
  EXPECT_TRUE(CursorManager::ShowCursor());
  EXPECT_FALSE(InitManagers::userInterfaceManager);
}

TEST_F(SubroomsTest, ARestoreStaysCoveredUntilWhatItStartedHasSettledAndEachBeginningIsHeardOnce) {
  // The counters are static and keep what earlier cases left in them.
  scene_test_Main::newGames = scene_test_Main::restores = 0;
  scene_test_Main::settlingSeconds = 0;
  EnterCellar();
  Globals::SaveGame("Here");
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(3);
  GameSceneManager::StartScene(GameSceneManager::mainScene);
  RunSeconds(3);
  // Going to a close-up and back is not a new beginning, so the count stays at 1.
  EXPECT_EQ(scene_test_Main::newGames, 1);
  EXPECT_EQ(scene_test_Main::restores, 0);

  scene_test_Main::settlingSeconds = 2;
  LoadLevel("test_cellar");
  // The restore itself is over by now, but what it started takes 2 seconds, so the cover stays at
  // 1.5 and is gone at 2.5.
  RunSeconds(1.5f);
  EXPECT_TRUE(FadeManager::blockFadeManager);
  EXPECT_FALSE(LevelSerializer::IsDeserializing);
  EXPECT_EQ(scene_test_Main::restores, 0);
  RunSeconds(1);
  EXPECT_FALSE(FadeManager::blockFadeManager);
  EXPECT_EQ(scene_test_Main::restores, 1);
  RunSeconds(1.5f);
  EXPECT_EQ(scene_test_Main::newGames, 1);
  EXPECT_EQ(scene_test_Main::restores, 1);
  EXPECT_FALSE(IsInputLocked());
  // Static as well: left at 2, it would slow down later restores.
  scene_test_Main::settlingSeconds = 0;
}

TEST_F(SubroomsTest, AReplayedLevelLeadsBackToTheEpilogue) {
  EnterCellar();
  Preferences::SetInt("RepeatLevel", 1);
  GameSceneManager::StartExitToLevel("test_yard");
  // During a replay the exit to the next level is turned into one to the epilogue; the title
  // screen is exempt. A second exit is reported as an error but still replaces the first.
  EXPECT_EQ(GameSceneManager::exitLevel, "6_01_Epilog");
  GameSceneManager::StartExitToLevel("Titlescreen");
  EXPECT_EQ(GameSceneManager::exitLevel, "Titlescreen");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already exiting to '6_01_Epilog'")));
}

// The story's end names the title in lower case, and after a replay it must still reach it.
TEST_F(SubroomsTest, AReplayedLevelStillLetsTheEndingReachTheTitleUnderEitherSpelling) {
  EnterCellar();
  Preferences::SetInt("RepeatLevel", 1);
  GameSceneManager::StartExitToLevel("titlescreen");
  // The exemption ignores case, and the name is passed on as it was written.
  EXPECT_EQ(GameSceneManager::exitLevel, "titlescreen");
}

}  // namespace
