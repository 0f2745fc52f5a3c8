/*
 * Slides the camera along with the fades of the scene. The first fade-in shifts it by -slide in no
 * time; on later ones the fade-out has already left it there, and a second shift would start it at
 * -30 instead of -15 with the default slide.
 */
#include "core/scenes/drawer_close_up.h"

#include "core/camera/camera_movement.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "presentation/audio/sound_system.h"
#include "presentation/menus/menu_scene.h"

DESCRIBE(DrawerCloseUp, SubGameScene) { FIELD(slide); }

void DrawerCloseUp::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  // The view starts where the drawer is still shut.
  if (std::exchange(first, false)) Run(cameraMovement->MoveToSequenceCoroutine(-slide, Ease::linear, 0));
  Globals::soundSystem->PlayManual("drawer_open", nullptr);
  RunLocked(cameraMovement->MoveToSequenceCoroutine(slide, Ease::easeOutSine, kOpeningTime));
}

void DrawerCloseUp::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
  // The view stays open here, so no later fade-in may be expected to find it shut.
  if (nextScene.Is<MenuScene>()) return;
  Globals::soundSystem->PlayManual("drawer_close", nullptr);
  RunLocked(cameraMovement->MoveToSequenceCoroutine(-slide, Ease::easeInSine, kClosingTime));
}
