#pragma once

#include "chapters/chapter.h"

class item_4_04B_Ground;

// The winged dog, hanging tangled in web. He can talk to it; it cowers while he is being killed; a ball of vomit kills
// it, and that is the end of the game; the skullberry's death sets it free, and its flight away ends the level.
class npc_4_04B_Devirez : public AItem {
 public:
  enum class State { Live, Fear, Dead, Free };

  // The talk runs: the skullberry holds its vomit back.
  bool speakWithDevirezInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence Fear_Enter();
  Sequence Dead_Enter();
  Sequence Free_Enter();
  void DeathEvent();

 protected:
  // What a restore brings back is a live moth-dog: a stored fear or death would end in a game over again.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnTarget();
  Sequence TargetSequencecoroutine();

  Ref<item_4_04B_Ground> ground;
};
