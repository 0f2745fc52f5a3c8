/*
 * Fits the subroom's view to the screen, moves the camera and places the listener. FitToScreen
 * derives one size from the aspect and lays out the bar, the back button and the corner signs by
 * it. MoveCamera and ReturnMoveCamera work as a pair: the first remembers where the camera stood
 * and, unless told to keep following, blocks it; the second leads back and frees following when
 * the time is over. The listener goes along in a sequence of its own that runs until its flag
 * drops.
 */
#include "core/camera/camera_following.h"
#include "core/camera/camera_movement.h"
#include "core/input/cursor_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/audio/sound_system.h"
#include "presentation/menus/main_menu_button.h"
#include "presentation/menus/stripes_script.h"

namespace {

constexpr float kBackButtonZ = -9.2f;
constexpr float kBackButtonInset = 1.8f;

// The "DontTouch" sign and the inventory button take turns in the top left corner.
void PlaceCornerSigns(Ref<Object> camera, float cameraSize, Vec3 scale) {
  const Ref<Object> sign = CursorManager::dontTouchSpriteRenderer->object;
  // Half the view's width is aspect times size, and the sign stands at 0.83 of it, but no further
  // left than -12.2: at 16:9 and size 7.68 x is -11.33, while at 2:1 the -12.75 becomes -12.2.
  const Vec3 corner{std::max(Screen::Aspect() * cameraSize * -0.83f, -12.2f), cameraSize * 0.8f,
                    sign->LocalPosition().z};
  CursorManager::dontTouchPosition = corner;
  sign->SetLocalPosition(corner);
  sign->SetLocalScale(scale);
  if (!InventoryManager::inventoryShowing) return;

  const Ref<MainMenu_Button> button = camera->Child("InventoryButton")->Get<MainMenu_Button>();
  button->spriteRenderer->SetEnabled(true);
  button->object->SetLocalPosition(corner);
  button->SetRestScale(scale.x);
}

}  // namespace

float SubGameScene::CameraSize() const {
  const bool widened = changeCameraForScreenProportions && Screen::Aspect() < kWideScreen;
  // At 4:3 this gives 1.333 * 7.68 = 10.24, so that half the width stays 13.65 as at 16:9.
  return widened ? CalculateOrthographicSize(Screen::Aspect()) : kCameraSize;
}

void SubGameScene::SetCameraSize(float size) {
  const Ref<Object> camera = InitManagers::cameraMain->object;
  for (const Ref<Camera>& view : camera->GetAllBelow<Camera>()) view->orthographicSize = size;
  const Ref<Object> barHolder = camera->Child("InventoryParent");
  barHolder->SetLocalPosition(Globals::Vector3WithY(barHolder->LocalPosition(), size));
  StripesScript::ResizeAllStripes();
}

void SubGameScene::FitToScreen() {
  fittedAspect_ = Screen::Aspect();
  const Ref<Object> camera = InitManagers::cameraMain->object;
  const float size = CameraSize();
  const Vec3 scale(Vec2(size / kCameraSize), 1);
  SetCameraSize(size);
  camera->Child("InventoryParent")->SetLocalScale(scale);
  PlaceBackButton();

  if (!CursorManager::dontTouchSpriteRenderer) return;
  if (alwaysShowDonTouch) CursorManager::dontTouchSpriteRenderer->SetEnabled(true);
  PlaceCornerSigns(camera, size, 0.82f * scale);
}

void SubGameScene::PlaceBackButton() {
  if (!backButtonFromSubScene) return;
  const Ref<Object> button = backButtonFromSubScene->object;
  // Taken once, before the first placement overwrites it, so that a screen that becomes wide again
  // gets this place back. At 4:3 the corner is (-11.85, -8.44), the lower left.
  if (!backButtonOnWideScreen_) backButtonOnWideScreen_ = button->LocalPosition();
  const float size = CameraSize();
  const Vec3 inCorner(kBackButtonInset - Screen::Aspect() * size, kBackButtonInset - size, kBackButtonZ);
  button->SetLocalPosition(size > kCameraSize ? inCorner : *backButtonOnWideScreen_);
}

void SubGameScene::MoveCamera(Vec3 target, float time, CameraMove how) {
  exceptioonalCameraMoveAndCanMovingGKAtTheSametimeFor5_02 = how.keepFollowing;
  if (moveCameraInProgress && !how.forceMove) return Log::Warning("MoveCamera Error: moveCameraInProgress = true");
  moveCameraInProgress = true;
  if (!how.keepFollowing) SetFollowing(false);

  const Vec3 start = cameraMovement->cameraStartPosition;
  const Vec3 moving = cameraMovement->cameraOffsetMoving;
  const Vec3 following = cameraMovement->cameraOffsetFollowing;
  // A forced move leaves this alone, so that after a chain of moves one return leads back to where
  // the first began.
  if (!how.forceMove) returnCameraPosition = start + moving + following;

  // A displacement from the present position, not a destination. With narrowing, start.x 2,
  // moving.x 0, following.x 3 and a target.x of 10 within the margins give 8 - 0 - 3 = 5, which
  // added to the present 5 makes 10. With neither narrowing nor toWorldPoint only the earlier
  // moving is taken off, so the target is the whole offset.
  Vec2 way = target - moving;
  if (cameraFollowingY) way.y -= cameraFollowingY->followingOffsetY;
  if (how.narrowing) {
    // Narrowed where the camera is to stand, whatever an earlier move, forced over, has added to it already.
    if (cameraFollowingX) way.x = cameraFollowingX->NarrowPositionX(target.x - start.x) - moving.x - following.x;
    if (cameraFollowingY) way.y = cameraFollowingY->NarrowPositionY(way.y + moving.y) - moving.y - following.y;
  } else if (how.toWorldPoint) {
    if (cameraFollowingX) way.x -= start.x + following.x;
    if (cameraFollowingY) way.y -= following.y;
  }
  Run(cameraMovement->MoveToSequenceCoroutine(way, how.ease, time));
  cameraMoved = true;
}

void SubGameScene::ReturnMoveCamera(float time, Ease ease) {
  exceptioonalCameraMoveAndCanMovingGKAtTheSametimeFor5_02 = false;
  const Vec3 present =
      cameraMovement->cameraStartPosition + cameraMovement->cameraOffsetMoving + cameraMovement->cameraOffsetFollowing;
  Run(cameraMovement->MoveToSequenceCoroutine(returnCameraPosition - present, ease, time));
  // Following stays blocked for the length of the way back, or both would shift the camera at
  // once. Until then an unforced MoveCamera is refused too, although cameraMoved drops
  // immediately.
  Run(ResumeFollowingAfter(time));
  cameraMoved = false;
}

Sequence SubGameScene::ResumeFollowingAfter(float seconds) {
  co_await Seconds(seconds);
  moveCameraInProgress = false;
  SetFollowing(true);
}

void SubGameScene::SetFollowing(bool follow) const {
  if (cameraFollowingX) cameraFollowingX->blockFollowing = !follow;
  if (cameraFollowingY) cameraFollowingY->blockFollowing = !follow;
}

void SubGameScene::SetAudioListener() {
  if (Globals::glimkin && GameSceneManager::IsWalkingScene()) {
    Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  } else if (Globals::glimkin && InitManagers::LevelSays(&InitManagers::listenerStaysWithHim)) {
    // Without a parent the listener keeps the place that his head has at this moment, instead of
    // travelling with the camera.
    Globals::musicObject->SetParent(nullptr);
    Globals::musicObject->SetPosition(Globals::glimkin->GetHeadHelper()->Position());
  } else {
    StartAudioListenerFollowingCamera();
  }
}

void SubGameScene::StartAudioListenerFollowingCamera() { listenerFollowing_ = Run(FollowCameraWithListener()); }

Sequence SubGameScene::FollowCameraWithListener() {
  const Ref<Object> listener = Globals::musicObject;
  const Ref<Object> camera = InitManagers::cameraMain->object;
  audioListenerFollowCameraInProgress = true;
  listener->SetParent(camera);
  const bool fromHead = Globals::glimkin && movingScene;
  // The listener starts at his head in x and y and keeps that distance from the camera; without
  // him, or where he does not walk, it sits at the camera's centre.
  const Vec2 offset = fromHead ? Vec2(Globals::glimkin->GetHeadHelper()->Position() - camera->Position()) : Vec2{};
  listener->SetLocalPosition({offset, 0});

  while (audioListenerFollowCameraInProgress) {
    if (Globals::glimkin && GameSceneManager::IsWalkingScene())
      listener->SetZ(Globals::glimkin->object->Position().z - 0.1f);
    co_await NextFrame();
  }
  // The place is chosen afresh once the flag drops, which starts this sequence again when neither
  // of the first two cases holds.
  SetAudioListener();
}
