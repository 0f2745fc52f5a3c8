#pragma once

#include "chapters/chapter.h"

class item_3_01_Larva;

// A pale stalk crowned by a lipless mouth of soft fingers. It turns its head after the nearest prey, wakes when a larva
// or he comes near, pulls what it can reach into its mouth, and shuts on it like a fist. A larva that it eats is dead;
// so is he.
class npc_3_01_Anemone : public AItem {
 public:
  // The two sewers that anemones grow in differ only in the fish that he swims in.
  enum class Type { For301, For304B };
  using State = Type;

  Type larvaType = Type::For301;
  // Awake for good: it never idles, and after a larva it waits with its mouth open again.
  bool prepared = false;
  // Whether it sees him, and so pulls him in. Without it he is eaten only by swimming into its mouth.
  bool attackHeadToo = false;
  // How far either way of its rest, in degrees, the head turns after prey.
  float angleVisible = 120;
  // His fish body, which tells whether he swims.
  Ref<Object> gkMeshFish;
  // A larva nearer than this to the mouth wakes it, and is eaten; others nearer than `radiusAttack` go down with it.
  float radiusAware = 2.5f;
  float radiusAttack = 0.1f;
  // He is pulled in from nearer than this, and eaten nearer than `radiusAttackForGK`.
  float radiusAwareForGK = 4;
  float radiusAttackForGK = 0.1f;
  // The bone that turns, as its own object under "Bones-Root"; mono_3_01_RegisterAnemoneBone names it.
  Ref<Object> registeredBone;
  Ref<Object> gameObjectEating;
  // The last time it was awake, it ate.
  bool ateSomething = false;
  bool eatInProgress = false;
  // The events of its attacks: the prey has gone down.
  bool removeLarvaEvent = false;
  bool removeGKEvent = false;
  // What its head turns to.
  Ref<Object> nearestObject;

  void AwakeItem() override;
  void RegisterItem() override;
  void For301_Enter();
  void For304B_Enter();

  // He is alive and in the open.
  bool ShouldAttackGK() const;
  // Its mouth sees him, past the rock on his layer.
  bool RaycastToGK() const;
  void RemoveLarvaEvent() { removeLarvaEvent = true; }
  void RemoveGKEvent() { removeGKEvent = true; }

 private:
  Sequence LoopIdleSequenceCoroutine();
  Sequence LoopAwareSequenceCoroutine();
  Sequence EatGlimkinSequenceCoroutine(Ref<Object> body, Ref<Object> reach, Ref<Object> stomach, float dReach,
                                       float dStomach);
  Sequence EatLarvaSequenceCotoutine(Ref<item_3_01_Larva> larva, Ref<Object> reach, Ref<Object> stomach, float dReach,
                                     float dStomach);
  Sequence RotateTowardsToNearestEnemySequenceCoroutine();
  // A pull of the rolling head takes his weight. Unless it has brought him to be eaten, he has it back once it ends,
  // whether it arrived or the player rolled him out of it.
  Sequence GiveBackHisWeightAfterThePull(Ref<Object> reach);

  bool aware_ = false;
  SequenceSlot pullWatch_;
};

// On the anemone's head bone, six levels below the anemone: tells it which bone to turn.
class mono_3_01_RegisterAnemoneBone : public Component {
 public:
  void OnStart() override;
};
