#pragma once

#include "chapters/chapter.h"

// The stack of wine barrels hung above the earthworm. Struck, a barrel drops into its mouth and it is drunk for a
// while, its eye socket gaping.
class item_3_04B_Barrels : public AItem {
 public:
  // His strike is playing: only its event drops a barrel.
  bool hittingInProgrss = false;

  void RegisterItem() override;
  void OnDeserialized() override;
  // The earthworm has swallowed the barrel.
  void HideFallenBarrel();

 private:
  Sequence TargetSequenceCoroutine();
  void BarrelsHitEvent();
  Sequence HitSequenceCoroutine();
};
