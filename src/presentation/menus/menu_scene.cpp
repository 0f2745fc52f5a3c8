/*
 * Swaps the level's picture for the menu's and back while the screen is covered by a fade.
 * StartMenuScene and ReturnFromMenuScene only begin a fade; the work is done in the methods that
 * FadeManager calls by name, so those strings must match the MESSAGE entries at the end. What the
 * way in remembers, namely the camera's place and size and whether the picture was red, the way
 * out puts back. Leaving the level from the menu takes a third path, which restores none of it.
 */
#include "presentation/menus/menu_scene.h"

#include "core/camera/camera_movement.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/game_time.h"
#include "core/state/globals.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/world/describe.h"

namespace {

constexpr float kMenuCameraSize = 7.58f;

void LetCameraFollow(bool follow) {
  // A subroom may have no camera movement, and then there is nothing to hold still.
  if (const Ref<CameraMovement> movement = GameSceneManager::actualSubScene->cameraMovement) {
    movement->shouldUpdateing = follow;
  }
}

}  // namespace

// The flag is static and outlives a scene, so each new one has to clear it.
void MenuScene::AwakeScene() { isVisible = false; }

// The game stops before the fade and not after it, so that no scene or subroom switch can begin in between.
void MenuScene::StartMenuScene() {
  GameTime::Pause(GameTime::Pauser::Menu);
  isVisible = true;
  FadeManager::FadeOut(object, "FadeOutToMenuCompleted", nullptr, this);
}

void MenuScene::FadeOutToMenuCompleted() {
  BeginToFadeIn();
  FadeManager::FadeIn(object, "MenuFadeInCompleted", this);
  // Must be read before the next line changes the size, since the way back restores it.
  orthoRemember = InitManagers::cameraMain->orthographicSize;
  // A view already larger than kCameraSize is kept; any other becomes 7.58.
  SetCameraSize(CameraSize() > kCameraSize ? CameraSize() : kMenuCameraSize);
}

void MenuScene::BeginToFadeIn() {
  HaltGlimkin();

  // Has to be noted before the switch to green, or the way back could not tell that the level was
  // red.
  shouldTurnCameraToRedOnExit = Globals::bcg->contrast != Globals::greenContrast;
  if (shouldTurnCameraToRedOnExit) Globals::SetCameraGreen();

  // Following stops before the camera is moved, or it could pull the camera back to the level.
  LetCameraFollow(false);
  const Ref<Object> camera = InitManagers::cameraMain->object;
  gameCameraPosition_ = camera->Position();
  camera->SetPosition(Globals::Vector3WithZ(object->Position(), kCameraZ));
  // The old value is a place in the level, which means nothing once the camera has moved.
  InputManager::mousePosition3D = {};
  if (InventoryManager::inventoryShowing) InventoryManager::inventoryShowing->Hide();
}

void MenuScene::MenuFadeInCompleted() { CursorManager::OverlookOpenRequests(); }

void MenuScene::ReturnFromMenuScene() { FadeManager::FadeOut(object, "FadeOutFromMenuCompleted", nullptr, this); }

void MenuScene::LeaveBehindTheMenu(Ref<SubGameScene> subscene) {
  FadeManager::FadeOut(object, "LevelCoveredBehindMenu", subscene);
}

void MenuScene::LevelCoveredBehindMenu(Ref<SubGameScene> subscene) {
  // Naming the base class runs its own version even where the subscene's class overrides it.
  subscene->SubGameScene::FadeOutCompleted(subscene);
}

void MenuScene::FadeOutFromMenuCompleted() {
  if (shouldTurnCameraToRedOnExit) Globals::SetCameraRed();
  GameTime::Resume(GameTime::Pauser::Menu);
  CursorManager::HeedAllRequests();
  LetCameraFollow(true);
  InitManagers::cameraMain->object->SetPosition(gameCameraPosition_);
  FadeManager::FadeIn(object, "LastSceneFadeInCompleted", this);
  SetCameraSize(orthoRemember);
  isVisible = false;
}

void MenuScene::LastSceneFadeInCompleted() { isVisible = false; }

DESCRIBE(MenuScene, SubGameScene) {
  MESSAGE(FadeOutToMenuCompleted);
  MESSAGE(MenuFadeInCompleted);
  MESSAGE(FadeOutFromMenuCompleted);
  MESSAGE(LastSceneFadeInCompleted);
  MESSAGE(LevelCoveredBehindMenu);
  type.Shown("isVisible", [](const MenuScene&) { return MenuScene::isVisible; });
}
