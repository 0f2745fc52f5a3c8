#pragma once

#include "engine/tween/ease.h"
#include "engine/world/object.h"

// What the audio listener does during a pan. With neither flag it goes with the camera in a walking subroom.
struct PanOptions {
  bool startAudioListenerFollowing = false;
  bool stopAudioListenerFollowing = false;
};

// On a subroom: places the camera, while that subroom is current, at the sum of these four.
class CameraMovement : public Component {
 public:
  Vec3 cameraStartPosition{};
  Vec3 cameraOffsetMoving{};
  Vec3 cameraOffsetFollowing{};
  Vec3 cameraOffsetThrilling{};

  // Off while a level places the camera itself.
  bool shouldUpdateing = true;
  bool cameraMoveInProgress = false;
  // The camera is parked far away until the subroom first fades in.
  bool hideUntilFirstShow = true;

  void UpdateMovement() const;
  void ResetMoving() { cameraOffsetMoving = {}; }
  void ResetFollowing() const;

  // Pans by `dist`, after any pan that is running. The eases are linear, the three sines and easeOutCubic.
  Sequence MoveToSequenceCoroutine(Vec2 dist, Ease ease, float time, PanOptions options = {});

  void OnStart() override;
};
