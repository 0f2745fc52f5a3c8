#pragma once

#include <vector>

#include "chapters/chapter.h"

class SteeringAgent;
class mono_3_01_LarvaeStopper;

// The swimming grub of the sewers. It floats where it was put, notices him when he comes near in its sight, turns after
// him, swims after him along its map and bites him when it is close enough. The labyrinth places them; the worm's lair
// keeps a pool of them that the worm spits from its eye. Anemones eat them, and the worm's eelpout burns them.
class item_3_01_Larva : public AItem {
 public:
  // Which sewer it lives in. Set once, at registration, as the state.
  enum class Type { For301, For304B };
  using State = Type;

  // All larvae of the level, the objects tagged "Larva".
  static inline std::vector<Ref<item_3_01_Larva>> larvae;
  // Larvae may bite him; not once he is on his way out of the labyrinth.
  static inline bool canKill = true;
  // Larvae and anemones can see him; not while he hides in the clam or an anemone eats him.
  static inline bool canSeeGlimkin = true;
  // Chasing larvae go for him; when cleared they head for the exit instead.
  static inline bool chaseRefreshGlimkinPosition = true;
  // His bodies: the head that rolls, and the fish, which is active while he swims.
  static inline Ref<Object> gkMeshHead, gkMeshFish;
  // The vault of the larvae's sewer.
  static inline Ref<Object> groundCollider;
  // Numbers the larvae, 0 to 32.
  static inline int count = 0;
  // A larva has begun to bite him. The worm's lair clears it when it starts.
  static inline bool killGKInProgress = false;

  Type larvaType = Type::For301;
  Ref<MoveTo> moveTo;
  Ref<SteeringAgent> agent;
  bool logicEnabledOnStart = true;
  // It goes at once for the first target of the worm's lair.
  bool chaseImmediately3_04B = false;
  // It chases him or swims home.
  bool followInProgress = false;
  bool followEnabled = true;
  Vec3 followRememberPosition{};
  Vec3 startPosition{}, basePosition{};
  Vec3 floatingOffset{}, floatingSwarmOffset{};
  Vec3 rotate{};
  float stopChaseDistance = 10;
  float awareDistance = 6;
  float attackDistance = 1.4f;
  float attackSpeed = 7;
  float z = -5;
  float floatingDistance = 0.1f;
  // Eaten or burnt. Kept in a checkpoint.
  bool dead = false;
  Ref<mono_3_01_LarvaeStopper> larvaeStopper;
  bool prepareAnimInprogress = false;
  // It chases without looking first: a neighbour has set off.
  bool followForced = false;
  float time = 0;
  int myCount = 0;
  // Shown and counted among the living.
  bool enabledLarva2 = true;

  // Every load of the labyrinth: the list afresh, and he can be seen and chased again.
  static void Reset();
  static void ResetLarvae();

  void SetEnabled(bool enabled);
  void BlockFollow() { followEnabled = false; }
  void UnBlockFollow() { followEnabled = true; }
  void SetDead() {
    dead = true;
    followEnabled = true;
  }
  // Its home and the centre of its floating; with `setter` it is also put there.
  void SetStartPosition(Vec3 start, bool setter);

  // The worm's lair. A pool larva spat from the eye: it turns to the first target and sets off after him. When
  // `electrocute` (the eelpout's flag, read now) is set, it dies at once.
  void PrepareToEarthwormLarvaChase(const bool& electrocute, Vec3 firstTargetPos, int i);
  // A pool larva born of the explosion, the `i`th of the pool: it fades in and turns about.
  void PrepareToEarthwormLarvaSpawnAfterDeath(int i);
  // Burnt: with `withAnim` it writhes, fades and counts; without it is gone at once.
  void DeathOfearthwormLarva(bool withAnim);

  Sequence FinalChaseSequenceCoroutine();
  // Swims home to its start; with `larva3_04B` it turns about there and looks out again.
  Sequence StartReturnToHelperLoopSequenceCoroutine(bool larva3_04B);
  Sequence KillGlimkinSequenceCoroutine();

  void AwakeItem() override;
  void RegisterItem() override;
  // A restored larva is switched on as its picture is: the checkpoint keeps the one and not the other.
  void OnDeserialized() override;

  void For301_Enter();
  void For304B_Enter();

 private:
  void OnLogic();
  void Float();
  // The behaviour loop, and beside it the one idle loop that a larva has.
  void StartBehaviour();
  Sequence StartLoopSequenceCoroutine();
  Sequence IdleAnimationsSequenceCoroutine();
  Sequence StartAwareLoopSequenceCoroutine();
  Sequence StartFollowLoopSequenceCoroutine();
  Sequence UpdateFollowForce();
  Sequence PrepareAndChaseAnimationsSequenceCoroutine();
  Sequence ChaseAnimationsSequenceCoroutine();
  Sequence PrepareReverseAndIdleAnimationsSequenceCoroutine();
  Sequence PrepareReverseAndIdleAnimationsSequenceCoroutine_3_04B();
  Sequence ShowFadeInSequenceCoroutine(float seconds);
  Sequence DeathOfEarthwormLarvaSequenceCoroutine(bool withAnim);
  // Turns it about by a random angle over the animation that plays, fading it as well when `fades`.
  Sequence TurnAboutSequenceCoroutine(bool fades);

  // Turns it a little towards the point, and gives the angle that it turns to.
  float RotateToPosition(Vec3 position);
  bool RaycastToGK() const;
  void FollowPosition();
  // Where the chases end once he is on his way out.
  Vec3 ExitPoint() const;
  float DistanceToHim() const;
  bool IsNear(Vec3 point) const;
  void StopInPlace();
  void SetAgentDepth(float depth);
  void DrawAgentPace();

  SequenceSlot idleLoop_;
  // Sent home by its stopper: the way home ends the chase that it was on.
  bool sentHome_ = false;
};

// Sends a larva home when it strays: in the labyrinth once it comes near its helper, in the worm's lair once he has
// left the helper's zone and it is far from the worm.
class mono_3_01_LarvaeStopper : public Component {
 public:
  float radius = 1;
  Ref<Object> helper;
  float distanceEarthworm = 10;
  Ref<AItem> earthworm;

  void Stop(Ref<item_3_01_Larva> larva);
  void Restart() { busy = false; }

  void OnCreate() override;
  void OnStart() override;

 private:
  Sequence StopSequenceCoroutine(Ref<item_3_01_Larva> larva);

  bool busy = false;
};

// What the larvae know of the worm's eelpout, which fills it: the larvae it watches, and whether it is looking for
// larvae to burn. While it looks, in the subroom that it names, no larva begins to bite him.
struct EelpoutWatch {
  static inline std::vector<Ref<item_3_01_Larva>> larvaeChasing;
  static inline bool lookingForLarvaeToElectrocuteInProgress = false;
  static inline Ref<SubGameScene> room;

  static bool HoldsBitesBack() {
    return lookingForLarvaeToElectrocuteInProgress && room && GameSceneManager::actualSubScene == room;
  }
};
