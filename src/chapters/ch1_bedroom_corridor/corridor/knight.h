#pragma once

#include "chapters/chapter.h"

class npc_1_02_ClammyHand_A;

// A suit of armour that moves while it wears his head. Oiled and armed, it can kill the hand before the exit.
class item_1_02_HeadlessKnight : public AItem {
 public:
  enum class State { Broken, Unrusted, UnrustedArmored, Armored, Attacked };

  bool glimkinTwisted = false;
  bool shardUsed = false;
  bool oilcanUsed = false;

  // Walks him here by itself. It refuses only the key, and that only while he wears his head.
  bool UseOnMe(Ref<AItem> item);
  Sequence AttackSequenceCoroutine();
  Sequence CatchHeadFallingFromKnight();

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  bool TakesPinnedItemOnTheSpot(Ref<AItem> pinned) override;

  void Unrusted_Enter();
  void Armored_Enter();
  void UnrustedArmored_Enter();

 private:
  Ref<npc_1_02_ClammyHand_A> Foe() const;
  UpThere& HeadUp() const;
  void OnClick();
  void OnLogic();
  void KillHandEvent();

  Sequence TargetSequenceCoroutine();
  Sequence GetDownAnalog();
  Sequence UseKeySequenceCoroutine();
  Sequence UseOilCanSequenceCoroutine();
  Sequence UseShardSequenceCoroutine();
  Sequence GlimkinGoToHelper(Ref<Object> h);

  LightLook headInKnightLook_;
};
