#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"

void scene_5_05B_A_Inside::AwakeScene() {}
void scene_5_05B_A_Inside::OnStart() { SubGameScene::OnStart(); }
void scene_5_05B_A_Inside::BeginToFadeIn() { SubGameScene::BeginToFadeIn(); }
void scene_5_05B_A_Inside::FadeInCompleted() { SubGameScene::FadeInCompleted(); }
void scene_5_05B_A_Inside::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
}
void scene_5_05B_A_Inside::FadeOutCompleted(Ref<SubGameScene> nextScene) { SubGameScene::FadeOutCompleted(nextScene); }
void scene_5_05B_A_Inside::OnDeserialized() {}

DESCRIBE(scene_5_05B_A_Inside, SubGameScene) {
  STORED(fromEar);
  STORED(firstTimeInsideShowHeart);
}
