#pragma once

#include "core/scenes/sub_game_scene.h"

// A close-up of an open drawer, seen from above. The drawer slides out as the close-up fades in and back as it fades
// out, with input locked meanwhile; it is the camera that slides. The in-game menu leaves it out, since the way back
// from the menu runs no fade-in.
class DrawerCloseUp : public SubGameScene {
 public:
  // How far the view slides, from the closed drawer to the open one.
  Vec2 slide{0, 15};

  void BeginToFadeIn() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;

 protected:
  DrawerCloseUp() = default;

 private:
  static constexpr float kOpeningTime = 0.6f;
  static constexpr float kClosingTime = 0.4f;

  bool first = true;
};
