/*
 * Holds the shared steps that the chapters' sequences are built from: acting, fading the helper
 * light, gliding, waiting, leaving for another level. Those that take time are sequences for the
 * caller to await or to run beside its own.
 */
#include "chapters/chapter.h"

Sequence BoyActs(std::string animation) {
  // Fetched once, so the start pose goes to the same body that played, even if he shows another by
  // then.
  const Ref<AnimationsFramework> boy = Boy()->ShownAnimations();
  co_await boy->PlayFromStartPose(animation);
  boy->SetStartPose();
}

void FadeFakeLightIn(float seconds) {
  if (const Ref<LightManager> light = Boy()->fakeLightManager) light->StartFadeIn(seconds);
}

void FadeFakeLightOut(float seconds) {
  if (const Ref<LightManager> light = Boy()->fakeLightManager) light->StartFadeOut(seconds);
}

void LetLightBreathe(Ref<LightManager> light, Ref<AnimationsFramework> sleeper, float inhaled, float exhaled) {
  sleeper->AddEventCallback("inhale", light.Get(), [=] { light->StartScale(inhaled, 2.4f); });
  sleeper->AddEventCallback("exhale", light.Get(), [=] { light->StartScale(exhaled, 1.2f); });
}

void FadeOutToLevel(std::string level, float seconds) {
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  subroom->changeVolumeFadeOut = true;
  subroom->fadeOutTime = seconds;
  ExitToLevel(std::move(level));
}

Sequence Glide(Ref<Object> moved, Vec2 to, float seconds, Ease ease) {
  const Vec2 from = moved->Position();
  // Each step reckons the place from the fixed start, so what another mover does to the object
  // meanwhile is overwritten.
  co_await Over(seconds, [=](float progress) { moved->SetPosition(Eased(ease, from, to, progress)); });
}

Sequence After(float seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

void CoveredMainScene::OnStart() {
  SubGameScene::OnStart();
  FadeManager::blockFadeManager = true;
}

void CoveredMainScene::BeginToFadeIn() {
  LoadCheckpointOnFirstEntry();
  SubGameScene::BeginToFadeIn();
}

REGISTER(CoveredMainScene, SubGameScene);

DESCRIBE(ReturnItem, AItem) { FIELD(reverseAnimation); }
