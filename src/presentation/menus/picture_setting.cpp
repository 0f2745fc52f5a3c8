/*
 * Loads, stores and applies the player's picture setting. Set changes the picture at once but
 * writes nothing; that takes a call of Store.
 */
#include "presentation/menus/picture_setting.h"

#include "core/state/globals.h"
#include "engine/platform/preferences.h"
#include "engine/render/image_effects.h"

PictureSetting PictureSetting::Load(float minValue, float maxValue) {
  const float brightness = Preferences::GetFloat("GameSettingsBrightness", 0);
  const float gamma = Preferences::GetFloat("GameSettingsGamma", 1);
  // A gamma of zero or NaN cannot be used, so both values fall back to 1.
  if (gamma == 0 || std::isnan(gamma)) return {.brightness = 1, .gamma = 1};
  // Zero must survive as the mark of an unmoved slider, so only a positive brightness is clamped:
  // in a range of 0.5 to 1.5, 2 becomes 1.5 but 0 stays 0.
  return {.brightness = brightness > 0 ? std::clamp(brightness, minValue, maxValue) : 0,
          .gamma = std::clamp(gamma, minValue, maxValue)};
}

void PictureSetting::Store() const {
  Preferences::SetFloat("GameSettingsBrightness", brightness);
  Preferences::SetFloat("GameSettingsGamma", gamma);
  Preferences::Flush();
}

void PictureSetting::Set(float value) {
  brightness = gamma = value;
  Apply();
}

void PictureSetting::Apply() const {
  Globals::bcg->gamma = gamma;
  Globals::bcg->brightness = Globals::CalculateBrightnessIOS(gamma);
}
