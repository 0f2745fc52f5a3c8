#pragma once

#include "engine/world/object.h"

// Image effects work on the whole picture while they are enabled on the main camera or below it.

class BrightnessContrastGamma : public Component {
 public:
  // 0 changes nothing; 100 doubles the light and -100 halves it.
  float brightness = 0;
  // 0 changes nothing. Each channel is stretched about its coefficient, so a low one brightens it and a high one
  // darkens it.
  float contrast = 0;
  float redCoeff = 0.5f;
  float greenCoeff = 0.5f;
  float blueCoeff = 0.5f;
  // Above 1 lifts the dark tones.
  float gamma = 1;
};

// 0 changes nothing.
class HueSaturationValue : public Component {
 public:
  float hue = 0;         // degrees
  float saturation = 0;  // -100 is grey
  float value = 0;       // -100 is black
};
