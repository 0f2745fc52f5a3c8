#include "chapters/ch3_sewers/sewers_labyrinth/sewers_labyrinth.h"

void scene_3_01_Main::OnStart() {
  // The fish is a body of his for later: he is only his head until he crawls into it.
  if (const Ref<Object> fish = Boy()->object->FindChild("Mesh/skel_3_01_glimkin_fish2")) fish->SetActive(false);
  GameSceneManager::StartSceneWithName("Subroom_Main", "");
}
REGISTER(scene_3_01_Main, SubGameScene);
