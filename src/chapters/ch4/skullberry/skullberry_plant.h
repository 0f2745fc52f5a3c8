#pragma once

#include "chapters/chapter.h"

class item_4_04B_Ground;
class npc_4_04B_Devirez;

// The skullberry: a strawberry swollen to the size of a wardrobe in a cracked pot, a skull pressing out through its
// skin. It sleeps until he comes near, then laughs, turns its head after his and retches balls of pulp at it. Only the
// full watering can kills it, and its death sets the moth-dog free.
class npc_4_04B_Skullberry : public AItem {
 public:
  enum class State { Sleep, Awake, Idle, Attack, Dead };

  // It has woken; never cleared.
  bool isActive = false;
  // Its death has begun: every later step of an attack gives up.
  bool deadInProgress = false;
  bool followInProgress = false;
  // Where his head is from the mouth, renewed every frame while it aims.
  Vec3 dir{};

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence Sleep_Enter();
  Sequence Awake_Enter();
  Sequence Idle_Enter();
  Sequence Attack_Enter();
  Sequence Dead_Enter();

  void EyesClose();
  void Eyes_Open();

 protected:
  // A restore sets the state itself: an active one aims again from `Idle`, a sleeping one sleeps on.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnTarget();
  Sequence TargetSequenceCoroutine();
  Sequence SleepWatchSequenceCoroutine();
  Sequence RotateSequenceCoroutine();
  Sequence FollowSequenceCoroutine();
  Sequence RestoreCoroutine();
  // Starts the aiming unless it runs already.
  void Aim();

  Ref<LightManager> eye1LightManager, eye2LightManager;
  Ref<Object> vomitHelper;
  Ref<item_4_04B_Ground> ground;
  Ref<npc_4_04B_Devirez> devirez;
  SequenceHandle aiming_, sleepWatch_;
  // The next wait for an attack is its first since it woke, or since the game was continued.
  bool firstWait_ = false;
};

// On the bone that turns the skullberry's head: makes that bone, its parent (moved up and down with his height) and
// the stream's bone "rzyg" / "rzyg_rotator" below it known to the skullberry, which moves them by hand.
class mono_4_04B_SkullberryBoneRegister : public Component {
 public:
  static inline Ref<Object> registeredBoneRotator;
  static inline Ref<Object> registeredBonePosition;
  static inline Ref<Object> registeredVomitBoneRotator;

  void OnCreate() override;
};
