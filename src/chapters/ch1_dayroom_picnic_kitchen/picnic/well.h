#pragma once

#include "chapters/chapter.h"

// The view down the shaft.
class scene_1_04F_Well : public SubGameScene {
 public:
  // The next fade-in hangs the basket on the rope.
  bool startWithBasket = false;
  // The ball is floating down there.
  bool startWithBall = false;

  void BeginToFadeIn() override;
};
