#pragma once

#include "chapters/chapter.h"

class item_5_05B_A_LungLarge;

// The bellows low in the chest, which work while the large lung breathes: a head that comes near is blown back to the
// left, spinning.
class item_5_05B_A_ChamberBlower : public AItem {
 public:
  Ref<Object> standHelper;
  Ref<item_5_05B_A_LungLarge> lung;
  // Its blow plays.
  bool blowInProgress = false;
  // One push is due at the next physics step.
  bool blow = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnPhysicsStep() override;

 private:
  void OnLogic();
  Sequence BlowSequenceCoroutine();
  void BlowStartEvent();
  void BlowEndEvent();
  Sequence BlowStartSequenceCoroutine();
};
