#pragma once

#include <functional>

#include "engine/world/object.h"

class SpriteRenderer;

// Fades the sprite on its object, which starts transparent. It goes on while the game is paused.
class FadeObject : public Component {
 public:
  bool autoFadeIn = false;
  float FadeInTime = 0.5f;
  float FadeOutTime = 0.5f;
  float alphaMax = 1;

  // Each starts from its own beginning, and drops the action of a fade that it interrupts.
  void FadeIn(std::function<void()> actionFadeIn = {});
  void FadeOut(std::function<void()> actionFadeOut = {});

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<SpriteRenderer> sprite_;
  std::function<void()> whenDone_;
  float progress = 0;
  int direction = 0;
};
