#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// The chicken does not agree with him: the farther he walks, the worse it gets, and the eighth ache is his last.
class item_1_05B_FartingManager : public AItem {
 public:
  enum class State { Active, Disactivated };

  int fartLevel = 0;

  void RegisterItem() override;

  void Active_Enter();
  void Disactivated_Enter() { Boy()->animations->SetSkin("default"); }

 private:
  void OnLogic();
  void EventDeath();
  Sequence FartLevelUpSequenceCoroutine();

  // How far he has walked sideways: in all, and by the last ache.
  float infinityDistanceGlobal = 0;
  float startInterval = 16;
  float GlimkinPosXOld = 0;
};
