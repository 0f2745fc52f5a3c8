#pragma once

#include "chapters/chapter.h"

class Collider2D;
class scene_5_05B_A_Inside;

// The grandfather's heart, with the evil sitting on it. It beats and blinks; the head that reaches it attacks the
// evil, and the fight goes on in close-up.
class item_5_05B_A_Heart : public AItem {
 public:
  Ref<scene_5_05B_A_Inside> sceneInside;

  void RegisterItem() override;

 private:
  void OnTarget();
  Sequence StartBeatingSequenceCoroutine();
  Sequence StartBlinkingSequenceCoroutine();
  Sequence TargetSequenceCoroutine();
};

// The ribbed gate before the heart. It opens when the head reaches it, and from then on lets it pass.
class item_5_05B_A_Heartgate : public AItem {
 public:
  enum class State { Idle, Open, BeginLevel, Introduction };

  // What stops the rolling head while the gate is shut.
  Ref<Collider2D> rollCollider;

  void AwakeItem() override;
  void RegisterItem() override;

  void Idle_Enter();
  Sequence Open_Enter();
  void BeginLevel_Enter();
  Sequence Introduction_Enter();
};

// Three plugs of the body, hidden at first: earwax once the acid lake is dry, dung once the small intestine is
// joined, and meat in the pit before the lung hole once both of those are there.
class item_5_05B_A_Blocker1_Earwax : public AItem {
 public:
  enum class State { Enabled, Disabled };

  void AwakeItem() override {}
  void RegisterItem() override;

  void Enabled_Enter();
  void Disabled_Enter() { HideAndDisable(); }
};

class item_5_05B_A_Blocker2_Meat : public AItem {
 public:
  enum class State { Enabled, Disabled };

  void AwakeItem() override {}
  void RegisterItem() override;

  void Enabled_Enter() { ShowAndEnable(); }
  void Disabled_Enter() { HideAndDisable(); }
};

class item_5_05B_A_Blocker3_Shit : public AItem {
 public:
  enum class State { Enabled, Disabled };

  void AwakeItem() override {}
  void RegisterItem() override;

  void Enabled_Enter();
  void Disabled_Enter() { HideAndDisable(); }
};
