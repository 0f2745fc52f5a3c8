#pragma once

#include <array>
#include <optional>

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

class mono_3_03F_Blood;

// The headless chicken. It pecks, patrols between two marks, and runs at him to take his head, until the cake kills it.
class npc_1_05B_Chicken : public AItem {
 public:
  enum class State { Wait, LookOut, LookOutQuick, Patrol, LookingForHead, Run, RunToOven, Eat, Dead, Eaten };

  // -1 is to the left.
  int patrolDirection = -1;
  bool killGlimkinInProgress = false;

  // A change of state in its hunt for him, which is ignored once it has smelt the cake.
  void Hunt(State next);
  void SmellCake(Ref<Object> oven);
  // A drop that is not in the air, if there is one.
  static Ref<mono_3_03F_Blood> GetBlood();

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  void Wait_Enter() { pecking_ = Run(PeckAndWait()); }
  void LookOut_Enter() { animations->Once("1+2_aware"); }
  void LookOutQuick_Enter() { LookOut_Enter(); }
  void Patrol_Enter();
  void Run_Enter();
  Sequence RunToOven_Enter();
  Sequence Eat_Enter();
  void Dead_Enter();
  void Eaten_Enter();

 private:
  friend Description<npc_1_05B_Chicken>;
  enum class Gait { Walking, Running };

  float X() const { return object->Position().x; }
  // Positive when he is to its right.
  float BoyOffset() const { return Boy()->object->Position().x - X(); }
  bool IsLured() const { return chickenTarget != Boy()->object; }
  void FaceItsWay() const;

  void SetSpeed(Gait gait);
  void checkChickenDirection();
  void StateThings();
  bool DistanceToKill() const;
  bool HasReachedEndOfWalk();
  Wait Peck() const;
  Sequence PeckAndWait();
  Sequence AnimatorSequenceCoroutine();
  Sequence Step(int leg);
  Sequence PatrolAndRunSequenceCoroutine();
  Sequence LookForHead();

  Sequence KillGlimkinSequenceCoroutine();
  void NoHeadEvent();
  void DeathEvent();
  Sequence NoHeadSequenceCoroutine();
  Sequence BloodingSequenceCoroutine();

  Sequence EatCakeAndChoke(Ref<AItem> oven);
  Sequence CallHimOutOfHiding();
  void HaveHimWatch() const;
  Sequence TagetSequenceCoroutine();

  static inline std::array<Ref<mono_3_03F_Blood>, 35> bloodList;

  // Until its first patrol it waits for as long as it has not noticed him.
  bool firstTimeWaiting = true;
  // Where its last walk ended; the next patrol goes the other way.
  int side = 1;
  Vec3 patrolLeft{}, patrolRight{};
  Ref<Object> deadChickenObstacle, chickenInMoveObstacle;
  Ref<Object> chickenTarget;
  SequenceHandle animatorCoroutine;
  Ref<CapsuleCollider> deadCollider;
  float animationSpeed = 1;
  // Of either leg, while its foot is in the air.
  std::array<float, 2> stepSpeed{};
  bool walkInProgress = false;
  bool patrolStarted = false;
  bool move = false;
  SequenceSlot pecking_;
  // Until the restart.
  std::optional<InputLock> biteLock_;
};

inline Ref<npc_1_05B_Chicken> Chicken() { return MainRoom()->Npc<npc_1_05B_Chicken>("Chicken"); }
