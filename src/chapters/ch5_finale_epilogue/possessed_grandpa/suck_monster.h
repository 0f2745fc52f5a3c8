#pragma once

#include "chapters/chapter.h"

// A mouth on a stalk in the flesh that sits still until the head comes close, then sucks it in and swallows it.
class npc_5_05B_A_SuckMonster : public AItem {
 public:
  // Where the head is pulled to.
  Ref<Object> standHelper;
  bool suckInProgress = false;

  void RegisterItem() override;

 private:
  void OnLogic();
  // Its "red_screen".
  void DeathEvent();
  Sequence SuckSequenceCoroutine();
};
