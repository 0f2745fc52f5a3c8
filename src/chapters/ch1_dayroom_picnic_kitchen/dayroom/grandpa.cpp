/*
 * Runs the grandfather as he lies senseless, turns strange after the splash and vanishes to make
 * room for the monster. On a restore, OnDeserialized raises a flag and waits for it to fall, and
 * the entered state lowers it through EndRestoring. A new state must do the same, or the wait
 * would never end.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/grandpa.h"

#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/aquarium.h"
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/chandelier.h"

DESCRIBE(npc_1_03_Grandpa, AItem) { STATES(LayDown, Weird, Disappear); }

Ref<AnimationsFramework> npc_1_03_Grandpa::Meatface() const {
  return meshes["skel_1_03_meatface"]->Get<AnimationsFramework>();
}

void npc_1_03_Grandpa::ShowMeatface(bool shown) const { Meatface()->object->Get<Renderer>()->SetEnabled(shown); }

void npc_1_03_Grandpa::AwakeItem() { grandpaObstacle = ObstacleNamed("grandpa_obstacle"); }

void npc_1_03_Grandpa::RegisterItem() {
  OnBoyEvent("touch_grandpa", this, [this] { animations->Once("unconscious_poke"); });
  onTarget.Add(this, &npc_1_03_Grandpa::OnTarget);
  onSceneStart.Add(this, &npc_1_03_Grandpa::OnSceneStart);
}

Ref<Object> npc_1_03_Grandpa::GetStandHelper() {
  // He stands elsewhere for the splash, whether the aquarium is the pinned item or already in his
  // arms.
  const bool toSplash = CursorManager::PinnedOwner().Is<item_1_03_Aquarium>() || IsHoldingAquarium();
  return helpers[toSplash ? "StandHelperUseAquarium" : "StandHelper"];
}

void npc_1_03_Grandpa::OnSceneStart() {
  if (scene->firstTime) animations->Once("unconscious");
  ChangeState(State::LayDown);
}

void npc_1_03_Grandpa::OnTarget() {
  // With the aquarium in his arms a plain tap empties it, just as using it on him does.
  RunLocked(IsHoldingAquarium() ? scene->Item<item_1_03_Aquarium>()->UseAquariumOnGrandpaSequenceCoroutine()
                                : TargetSequenceCoroutine());
}

Sequence npc_1_03_Grandpa::TargetSequenceCoroutine() { co_await BoyPlays("touch_grandpa"); }

Sequence npc_1_03_Grandpa::LayDown_Enter() {
  // Only a restore hurries the animation, and the speed is put back before the flag falls.
  if (restoring) SpeedUpAnimation();
  co_await animations->Play("unconscious");
  if (!restoring) co_return;
  SlowDownAnimation();
  EndRestoring();
}

Sequence npc_1_03_Grandpa::Weird_Enter() {
  co_await animations->Play("wrong_start");
  animations->Loop("wrong_loop");
  EndRestoring();
}

void npc_1_03_Grandpa::Disappear_Enter() {
  Disable();
  grandpaObstacle->SetEnabled(false);
  // Hides just the body: the monster is another mesh of the same item, and ShowMeatface has yet to
  // turn it on.
  meshes["skel_1_03_grandpa"]->Get<Renderer>()->SetEnabled(false);
  // From now on the next swing brings the chandelier down.
  scene->Item("Chandelier")->ChangeState(item_1_03_Chandelier::State::BrokenABit);
  EndRestoring();
}
