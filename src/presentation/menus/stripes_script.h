#pragma once

#include "engine/world/component.h"

// On the camera: masks what a screen wider than 16:9 would show beside the picture.
class StripesScript : public Component {
 public:
  static void ResizeAllStripes();

  void OnStart() override;
  // A subroom changes the camera's size as it fades in, and a window can change its shape at any time.
  void OnLateFrame() override { ResizeAllStripes(); }

 private:
  static inline Ref<Object> stripeLeft;
  static inline Ref<Object> stripeRight;
};
