#include "chapters/ch4/skullberry/skullberry_level.h"

void scene_4_04B_Skullberry::AwakeScene() {
  glimkinSpider = World::Find("GlimkinSpider_4_04B")->Get<Glimkin>();
  rollColliders = object->Child("RollColliders");
  jumpColliders = object->Child("JumpColliders");
  rollColliders->SetActive(true);
  jumpColliders->SetActive(false);
  pipeAnimations = object->Child("Background/Mesh/skel_4_04B_pipe")->Get<AnimationsFramework>();
}

void scene_4_04B_Skullberry::BeginToFadeIn() { CoveredMainScene::BeginToFadeIn(); }

void scene_4_04B_Skullberry::OnDeserialized() {}

Sequence scene_4_04B_Skullberry::FinalSequenceCoroutine() { co_return; }

Sequence scene_4_04B_Skullberry::StartSequenceCoroutine() { co_return; }

void scene_4_04B_Skullberry::SpawnGlimkinEvent() {}

Sequence scene_4_04B_Skullberry::SpawnGlimkinSequenceCoroutine() { co_return; }

REGISTER(scene_4_04B_Skullberry, SubGameScene);
