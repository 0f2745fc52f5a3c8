#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"

namespace {

// The flicker of a lit flame: each frame its light is a factor of 1 to 1.5 larger.
constexpr float kShockLeast = 2;
constexpr float kShockMost = 2.5f;
// What a flash takes down to and back.
constexpr float kFlashSize = 0.5f;
constexpr float kFlashResize = 0.2f;
// How long a swell for the way out waits, and how long it takes.
constexpr float kSwellDelay = 2;
constexpr float kSwellTime = 3;

}  // namespace

void mono_5_05B_A_Torch::PrepareToExitFromInside(float lightScaleTo) {
  torchLightScaleUpTo = lightScaleTo * 1.1f;
  prepareToExitFromInside = true;
}

void mono_5_05B_A_Torch::OnCreate() {
  animations = object->Find<AnimationsFramework>();
  if (const Ref<Object> light = LightObject()) {
    lightManager = light->Find<LightManager>();
    torchLightOrginalScale = std::abs(light->LocalScale().x);
  }
}

void mono_5_05B_A_Torch::OnStart() {
  if (animations) animations->LookForSkeletonAnimation();
  if (!holeItem) turningOff_ = Run(TurnOffAfter(0));
  if (lightManager) lightManager->StartShock(kShockLeast, kShockMost, 0);
  Run(FlashingSeuenceCoroutine());
}

void mono_5_05B_A_Torch::ShowMesh(bool shown) const {
  if (const Ref<Object> mesh = Mesh()) mesh->SetActive(shown);
}

void mono_5_05B_A_Torch::StartTorch(float time) {
  torchEnabled = true;
  RestoreStartTorch(time);
}

void mono_5_05B_A_Torch::RestoreStartTorch(float time) {
  // A torch lit while it is still going out stays lit.
  turningOff_.Stop();
  ShowMesh(true);
  if (animations) animations->Loop("on");
  if (const Ref<Object> light = LightObject()) light->SetActive(true);
  if (!lightManager) return;
  lightManager->StartScale(1, 0);
  lightManager->StartFadeIn(time, Ease::linear);
}

void mono_5_05B_A_Torch::StopTorch(float time) {
  torchEnabled = false;
  turningOff_ = Run(TurnOffAfter(time));
}

Sequence mono_5_05B_A_Torch::TurnOffAfter(float time) {
  if (lightManager) lightManager->StartFadeOut(time, Ease::linear);
  if (animations) animations->Loop("off");
  co_await Seconds(time);
  ShowMesh(false);
  if (const Ref<Object> light = LightObject()) light->SetActive(false);
}

Sequence mono_5_05B_A_Torch::FlashingSeuenceCoroutine() {
  // Whether a flash may come: on a dark torch it changes only what is hidden.
  const auto mayFlash = [this] { return IsEnabled() && interrupt && !prepareToExitFromInside; };
  while (true) {
    co_await RandomSeconds(5, 20);
    if (mayFlash()) {
      if (lightManager) lightManager->StartScale(torchLightOrginalScale * kFlashSize, kFlashResize);
      if (animations) animations->Loop("off");
    }
    co_await RandomSeconds(0.3f, 1.6f);
    if (mayFlash()) {
      if (lightManager) lightManager->StartScale(torchLightOrginalScale, kFlashResize);
      if (animations) animations->Loop("on");
    }
    co_await NextFrame();
  }
}

void mono_5_05B_A_Torch::OnFrame() {
  if (!torchEnabled) return;
  if (prepareToExitFromInside && !preparedtToExit) {
    preparedtToExit = true;
    Run(StartScaleUpSequenceCoroutine());
  } else if (!prepareToExitFromInside && preparedtToExit) {
    preparedtToExit = false;
  }
}

Sequence mono_5_05B_A_Torch::StartScaleUpSequenceCoroutine() {
  ShowMesh(true);
  if (lightManager) lightManager->StartFadeIn(0);
  if (animations) animations->Loop("on");
  co_await Seconds(kSwellDelay);
  if (lightManager) lightManager->StartScale(torchLightScaleUpTo, kSwellTime);
}

void mono_5_05B_A_Torch::OnDeserialized() {
  if (torchEnabled) {
    RestoreStartTorch(0);
  } else {
    turningOff_ = Run(TurnOffAfter(0));
  }
}

DESCRIBE(mono_5_05B_A_Torch, Component) {
  FIELD(interrupt);
  STORED(torchEnabled);
  FIELD(holeItem);
}
