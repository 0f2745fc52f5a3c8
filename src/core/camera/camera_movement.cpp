/*
 * Places the main camera at a start position plus separate offsets for panning, following and
 * shaking, so that these can act together without overwriting each other. The start position is
 * taken once, in the start step, and UpdateMovement adds the offsets to it. Pans run as coroutines
 * that change only `cameraOffsetMoving`.
 */
#include "core/camera/camera_movement.h"

#include "core/camera/camera_following.h"
#include "core/input/cursor_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/raised_flag.h"

DESCRIBE(CameraMovement, Component) {
  FIELD(shouldUpdateing);
  type.DontStore();
}

namespace {

constexpr Vec3 kParkingPlace{-1000, -1000, -1000};

float PanProgress(Ease ease, float progress) {
  switch (ease) {
    case Ease::easeOutCubic:
    case Ease::easeInSine:
    case Ease::easeOutSine:
    case Ease::easeInOutSine:
    case Ease::linear:
      return Eased(ease, progress);
    default:
      // An ease outside the list leaves the progress at 0, so the camera stays put for the pan's
      // whole time.
      Log::Error("MoveSequenceCoroutine Error: wrong easeType");
      return 0;
  }
}

// Reads the current subroom unchecked, so callers test for one first.
bool IsCameraWithHim() { return GameSceneManager::IsWalkingScene() && !GameSceneManager::actualSubScene->cameraMoved; }

}  // namespace

void CameraMovement::OnStart() { cameraStartPosition = Vec3(Vec2(object->Position()), SubGameScene::kCameraZ); }

void CameraMovement::UpdateMovement() const {
  const Ref<Object> camera = Camera::Main()->object;
  // Parking comes before `shouldUpdateing`, so it applies even where a level places the camera
  // itself.
  if (hideUntilFirstShow) {
    camera->SetPosition(kParkingPlace);
    if (CursorManager::dontTouchSpriteRenderer) CursorManager::dontTouchSpriteRenderer->SetEnabled(false);
  } else if (shouldUpdateing) {
    camera->SetPosition(cameraStartPosition + cameraOffsetMoving + cameraOffsetFollowing + cameraOffsetThrilling);
  }
}

void CameraMovement::ResetFollowing() const {
  for (const Ref<CameraFollowing>& following : object->GetAll<CameraFollowing>()) following->ResetFollowing();
}

Sequence CameraMovement::MoveToSequenceCoroutine(Vec2 dist, Ease ease, float time, PanOptions options) {
  while (cameraMoveInProgress) co_await NextFrame();
  const RaisedFlag panning(this, cameraMoveInProgress);
  // Read after the wait, so that queued pans add up: 3 and then 2 to the right end at 5.
  const Vec3 start = cameraOffsetMoving;

  // The start flag alone leaves the listener with the camera after the pan, and the stop flag
  // alone only lets it go at the end. A chain of pans can thus start it in the first and stop it
  // in the last.
  if (const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
      scene && (options.startAudioListenerFollowing || (!options.stopAudioListenerFollowing && IsCameraWithHim()))) {
    scene->StartAudioListenerFollowingCamera();
  }
  if (time > 0) {
    co_await Over(time,
                  [&](float progress) { cameraOffsetMoving = start + Vec3(dist * PanProgress(ease, progress), 0); });
  } else {
    cameraOffsetMoving = start + Vec3(dist, 0);
  }
  if (const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
      scene && (options.stopAudioListenerFollowing || (!options.startAudioListenerFollowing && IsCameraWithHim()))) {
    scene->StopAudioListenerFollowingCamera();
  }
}
