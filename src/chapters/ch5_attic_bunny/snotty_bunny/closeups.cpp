#include "chapters/ch5_attic_bunny/snotty_bunny/closeups.h"

namespace {

// His light opens up in the close-ups, and narrows again to the room's.
constexpr Vec2 kRoomLight = {11, 3};
constexpr Vec2 kCloseUpLight = {11, 11};
constexpr float kLightEase = 0.5f;

void EaseHeadLight(Vec2 scale) { HeadLight()->StartScale(scale.x, scale.y, kLightEase); }

}  // namespace

void scene_5_02_Medkit::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  EaseHeadLight(kCloseUpLight);
}

void scene_5_02_Medkit::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  EaseHeadLight(kRoomLight);
  SubGameScene::FadeOutCompleted(nextScene);
}

Ref<AnimationsFramework> scene_5_02_Vacuum::glimkinAnimations;

void scene_5_02_Vacuum::OnStart() { SubGameScene::OnStart(); }

void scene_5_02_Vacuum::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  EaseHeadLight(kCloseUpLight);
}

void scene_5_02_Vacuum::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  EaseHeadLight(kRoomLight);
  SubGameScene::FadeOutCompleted(nextScene);
}

REGISTER(scene_5_02_Medkit, SubGameScene);
REGISTER(scene_5_02_Vacuum, SubGameScene);
