#pragma once

#include <vector>

#include "chapters/chapter.h"

// Pale moths asleep under the ceiling of the chest. A clean head that rolls beneath them wakes them, and the swarm
// flies at its light until it dies; a head smeared with dung passes unseen. The gas of the small intestine kills them.
class npc_5_05B_A_Moths : public AItem {
 public:
  enum class State { Idle, LightGlimAttracted, WaitForDeath, FallingDead };

  // One moth, a child of the swarm's "Mesh".
  struct Moth {
    Ref<Object> gameObject;
    Ref<AnimationsFramework> animations;
    // Where it was, in the swarm's space, when it last fell asleep.
    Vec3 orginalStartPos{};
    // It has taken off after the head; it never takes off twice.
    bool chaoticFly = false;
    // The head's place that the swarm flies at.
    Vec3 globalTarget{};
  };

  std::vector<Moth> moths;
  // They attack no more.
  bool dead = false;
  Vec3 awareLeftHelper{};
  Vec3 awareRightHelper{};
  bool flyToKillGlimkinInProgress = false;
  bool deathWithMothsInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  // As falling dead, for the small intestine's restore.
  void RestoreDeadMoths();

  Sequence LightGlimAttracted_Enter();
  void WaitForDeath_Enter();
  void FallingDead_Enter();

 protected:
  // A restore settles them itself: an attack saved running would start again on a head that has just come back.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnLogic();
  void OnSceneStartAfterFade();
  void BindMoths();
  void StartSleepSequences();
  Sequence FlyToKillGlimkinToSequenceCoroutine();
  Sequence ChaoticFlySequenceCoroutine(std::size_t moth, bool sleep, float delay);
  Sequence DeathWithMothsSequenceCoroutine();
  Sequence StartSequenceCoroutine(std::size_t moth);
  Sequence FallSequence(std::size_t moth, Vec3 ground);

  SequenceHandle attack_;
  std::vector<SequenceHandle> sleeps_, flights_, falls_;
};
