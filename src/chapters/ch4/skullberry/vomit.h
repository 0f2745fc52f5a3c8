#pragma once

#include "chapters/chapter.h"

class item_4_04B_Barrel;
class item_4_04B_HangingPot;
class npc_4_04B_Devirez;

// One ball of sick green pulp, retched by the skullberry along its aim. What it meets first on layer 22 takes it; if
// it comes near his head first, it kills him. There is one, and it flies at most once at a time. It keeps nothing
// across a restore: it comes back hidden.
class item_4_04B_Vomit : public AItem {
 public:
  enum class State { Hidden, FlyToTarget };

  // Written by the skullberry before each flight, turned straight down by the bathtub.
  Vec3 dir{};
  // The coming splash shakes the camera. A flight does not clear it.
  bool thrill = false;
  // It is killing him; the faucet waits meanwhile.
  bool isKillingGlimkin = false;

  void AwakeItem() override;
  void RegisterItem() override;

  void Hidden_Enter();
  Sequence FlyToTarget_Enter();
  // True when it splashes in this frame.
  bool CheckFlyCollisions();
  Sequence KillGlimkinSequenceCoroutine();
  void DeathEvent();

 private:
  bool HitTarget(Ref<Object> target, Ref<Object> collider, Vec2 point);

  Ref<npc_4_04B_Devirez> devirez;
  Ref<item_4_04B_Barrel> barrel;
  Ref<item_4_04B_HangingPot> hangingPot;
  Ref<Object> transformHelper;
};

// The web that the vomit tears, and that then no longer holds anything.
class item_4_04B_Net : public AItem {
 public:
  bool hitted = false;

  void RegisterItem() override;
  void OnDeserialized() override;
  void Hitted();

 private:
  Sequence HittedSequenceCoroutine();
  Sequence RestoreCoroutine();
};

// The pot he drops into from the pipe. Its mask, the rim in front of him, shows once he is in it.
class item_4_04B_HangingPot : public AItem {
 public:
  void AwakeItem() override;
  void RegisterItem() override;
  void SwitchPotEvent();
  void Hitted();

 private:
  void OnSceneStart() {}
  Sequence HittedSequencecoroutine();

  Ref<AnimationsFramework> maskAnimations;
};

// The bathtub that dangles on its threads above the cocooned can: a ball that hits it drops straight down.
class item_4_04B_Bathtub : public AItem {
 public:
  void RegisterItem() override;
  void Hitted();

 private:
  Sequence HittedSequenceCoroutine();
};

// Something in the way that only wobbles when it is hit.
class item_4_04B_Obstacle : public AItem {
 public:
  void RegisterItem() override;
  void Hitted();

 private:
  Sequence HittedSequenceCoroutine();
};
