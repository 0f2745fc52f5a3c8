#include "chapters/chapter.h"

Sequence BoyActs(std::string animation) {
  const Ref<AnimationsFramework> boy = Boy()->animations;
  co_await boy->PlayFromStartPose(animation);
  boy->SetStartPose();
}

Sequence Glide(Ref<Object> moved, Vec2 to, float seconds, Ease ease) {
  const Vec2 from = moved->Position();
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
