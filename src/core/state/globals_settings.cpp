/*
 * Combines the stored volume with a factor set at run time, and switches the camera effect between
 * its normal look and a red one. RememberNormalLook has to run before either camera method, since
 * it sets the effect that both write to and the values that SetCameraGreen puts back.
 */
#include "core/state/globals.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/render/image_effects.h"

float Globals::VolumeSetting() {
  constexpr float kDefault = 0.5f;
  const float stored = Preferences::GetFloat("GameSettingsVolume", kDefault);
  // Clamping cannot be relied on to remove a NaN, as comparisons with it are false.
  return std::isnan(stored) ? kDefault : Clamp01(stored);
}

float Globals::AudioVolume() { return VolumeSetting() * _audioVolume; }

void Globals::SetAudioVolume(float factor) {
  _audioVolume = factor;
  Audio::listenerVolume = AudioVolume();
}

void Globals::RememberNormalLook(Ref<BrightnessContrastGamma> effect) {
  bcg = effect;
  greenBrightness = bcg->brightness;
  greenContrast = bcg->contrast;
  greenRedCoeff = bcg->redCoeff;
  greenGreenCoeff = bcg->greenCoeff;
  greenBlueCoeff = bcg->blueCoeff;
}

void Globals::SetCameraRed() {
  bcg->contrast = 60;
  bcg->redCoeff = 0;
  bcg->greenCoeff = 0.925f;
  bcg->blueCoeff = 0.925f;
}

void Globals::SetCameraGreen() {
  bcg->brightness = CalculateBrightnessIOS(bcg->gamma);
  bcg->contrast = greenContrast;
  bcg->redCoeff = greenRedCoeff;
  bcg->greenCoeff = greenGreenCoeff;
  bcg->blueCoeff = greenBlueCoeff;
}
