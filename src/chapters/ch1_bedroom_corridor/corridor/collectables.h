#pragma once

#include "chapters/chapter.h"

// What he can carry in the corridor. The knight tells them apart by class.

// Hangs behind the picture, and opens the shoe locker.
class item_1_02_Key : public AItem, public ICollectable {
 public:
  bool keyTaken = false;

  void RegisterItem() override;
  void OnTargetCollect() override { RunLocked(Take()); }
  bool OnUse(Ref<AItem> target) override;

 private:
  Sequence Take();
  void AddKeyToInventory();
};

// Stands in the locker, and loosens the knight's joints.
class item_1_02_B_OilCan : public AItem, public ICollectable {
 public:
  void RegisterItem() override;
  void OnTargetCollect() override { RunLocked(Take()); }
  bool OnUse(Ref<AItem> target) override;

 private:
  Sequence Take();
};

// Sticks in the broken window, and becomes the knight's blade.
class item_1_02_A_Shard : public AItem, public ICollectable {
 public:
  void RegisterItem() override;
  void OnTargetCollect() override { RunLocked(Take()); }
  bool OnUse(Ref<AItem> target) override;

 private:
  Sequence Take();
  void AddShredToInventory();
  void HideShardEvent();

  bool shredInInventory = false;
};
