/*
 * Names the fields of the two image effects to the engine's component descriptions.
 */
#include "engine/render/image_effects.h"

#include "engine/world/describe.h"

DESCRIBE(BrightnessContrastGamma, Component) {
  FIELD(brightness);
  FIELD(contrast);
  FIELD(redCoeff);
  FIELD(greenCoeff);
  FIELD(blueCoeff);
  FIELD(gamma);
}

DESCRIBE(HueSaturationValue, Component) {
  FIELD(hue);
  FIELD(saturation);
  FIELD(value);
}
