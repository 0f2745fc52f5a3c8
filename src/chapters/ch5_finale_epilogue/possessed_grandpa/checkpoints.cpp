/*
 * Checks every frame whether the head has come near a circle inside the body, and then saves a
 * checkpoint or forgets a hint. Checkpoints also hand their position to the boss room, whose
 * SetGlimkinInside can put the head back there.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/checkpoints.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"

namespace {

bool BoyWithin(const Ref<Object>& mark, float reach) {
  // Depth is left out of the distance, and without a boy nothing is within reach.
  return Boy() && Globals::Vector3DistanceXY(mark->Position(), Boy()->object->Position()) < reach;
}

// While the moths fly at him the small intestine is shut off: a checkpoint written then would keep it so.
bool MothsAttacking() {
  const Ref<SubGameScene> inside = GameSceneManager::GetSceneWithName(scene_5_05B_A_Inside::kName);
  const Ref<Object> moths = inside ? inside->npcs["Moths"] : nullptr;
  const Ref<npc_5_05B_A_Moths> swarm = moths ? moths->Find<npc_5_05B_A_Moths>() : nullptr;
  return swarm && swarm->flyToKillGlimkinInProgress;
}

}  // namespace

void mono_5_05B_Checkpoint::OnFrame() {
  if (!BoyWithin(object, object->LocalScale().x) || MothsAttacking()) return;
  // Written before the save because the boss room stores this field; the other way round, the save
  // would hold the circle touched before.
  MainRoom<scene_5_05B_Main>()->insideGlimkinPosition = object->Position();
  if (!allowMultipleSave) {
    Globals::SaveGame(object->name);
  } else if (!Subroom<scene_5_05B_A_Inside>()->firstTimeInsideShowHeart) {
    Globals::SaveGame(title);
  }
}

void mono_5_05B_DreamHintForget1::OnFrame() {
  // Each circle acts a single time, even if the head stays in it.
  if (once || !BoyWithin(object, 1)) return;
  once = true;
  Hints()->ForgetDream2("image_5_05B_hint01_teeth");
}

void mono_5_05B_DreamHintForget2::OnFrame() {
  if (once || !BoyWithin(object, 1)) return;
  once = true;
  Hints()->ForgetDream2("image_5_05B_hint06_vomit");
}

DESCRIBE(mono_5_05B_Checkpoint, Component) {
  FIELD(allowMultipleSave);
  FIELD(title);
}
REGISTER(mono_5_05B_DreamHintForget1, Component);
REGISTER(mono_5_05B_DreamHintForget2, Component);
