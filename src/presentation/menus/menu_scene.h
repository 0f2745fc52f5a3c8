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
  // The level is left from the open menu, as it stands: game time stays still, and once the picture is covered the
  // level goes straight on to the next, past what `subscene` does on its own way out, which may wait on game time.
  void LeaveBehindTheMenu(Ref<SubGameScene> subscene);

  // The messages of its fades, in order.
  void FadeOutToMenuCompleted();
  void MenuFadeInCompleted();
  void FadeOutFromMenuCompleted();
  void LastSceneFadeInCompleted();
  void LevelCoveredBehindMenu(Ref<SubGameScene> subscene);

  void AwakeScene() override;
  void BeginToFadeIn() override;

 private:
  bool shouldTurnCameraToRedOnExit = false;
  float orthoRemember = kCameraSize;
  Vec3 gameCameraPosition_{};
};
