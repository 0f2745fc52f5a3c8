#pragma once

#include "core/scenes/sub_game_scene.h"
#include "engine/world/time.h"

// The in-game menu: a subroom far to the left that never becomes the active one. The camera travels to it and back,
// and game time stands still meanwhile.
class MenuScene : public SubGameScene {
 public:
  static inline bool isVisible = false;
  // The real length of a frame, for what moves while game time stands still.
  static constexpr float deltaTime = Time::kFrame;

  void StartMenuScene();
  void ReturnFromMenuScene();
  // The level is leaving from behind the open menu. Once its way out has covered the picture the menu is done with,
  // and so is its pause: whatever the subroom still does on its way out runs on game time, as it does without a menu.
  void LetGoWhenCovered();

  // The messages of its fades, in order.
  void FadeOutToMenuCompleted();
  void MenuFadeInCompleted();
  void FadeOutFromMenuCompleted();
  void LastSceneFadeInCompleted();

  void AwakeScene() override;
  void BeginToFadeIn() override;

 private:
  Sequence LetGoWhenCoveredSequence();

  bool shouldTurnCameraToRedOnExit = false;
  float orthoRemember = kCameraSize;
  Vec3 gameCameraPosition_{};
};
