#pragma once

#include <optional>
#include <string>

#include "chapters/chapter.h"

// The possessed grandfather in his nightgown, a brass valve knob in his back: he waves at first, and after the decoy
// he swells into the monster that sleeps, wakes after each trip inside his body for a harder attack, and bursts at the
// end. His whole fight is one state machine.

class CapsuleCollider;
class LightManager;
class PolygonCollider2D;
class SphereCollider;
class scene_5_05B_Main;

class npc_5_05B_Grandpa2 : public AItem {
 public:
  enum class State {
    Decoy = 0,
    TakeHeadByDevirezAfterDecoy = 1,
    TakeHeadByDevirezAfterInside = 2,
    MakeDecisionToAttack = 3,
    Sleep = 4,
    Attack1 = 5,
    Attack2 = 6,
    Attack3 = 7,
    KilledByFire = 8,
    Exploding = 9,
  };

  // How many attack decisions were taken: 1 after the decoy, 2 to 4 after the trips inside. The teeth read it.
  int attackLevel = 0;
  Vec3 startPosition{};
  Ref<Object> mouthHelper;
  // Its y parts the suck zone below it from the fire zone above.
  Ref<Object> mouthSuckingBarrierHelper;
  // The glow of his fire.
  Ref<LightManager> fireLightManager;
  // From the wake-up after a trip inside until he sleeps again.
  bool isAttacking = false;
  // He never walks left of its x.
  Vec3 maxLeftGrandpaHelper{};
  // What his body casts into the volumetric lights; on once he has taken the head.
  Ref<PolygonCollider2D> collider;
  bool explodingInProgress = false;
  bool bleedingInProgress = false;

  // The attacks: their control, the walk, the sucks and the fire.
  bool breakAttack = false;
  bool checkCollisionFire = false;
  bool checkCollisionSuck = false;
  bool walkInProgress = false;
  float grandpaSpeedStart = 0;
  float grandpaSpeedMax = 16;
  float grandpaAccelerateTime = 1;
  float direction = 1;
  Vec3 targetPos{};
  float suckSpeed = 0;
  float defaultSpeed = 0;
  bool greatSuckInProgress = false;
  bool greatSuckInProgress2 = false;
  bool greatSuckkilled = false;
  float suckStopMovingTime = 1;
  float firePrepareTime = 1;
  float fireDurationTime = 1;
  bool killedFromFire = false;
  bool glimInFlames = false;
  bool mothInFlames = false;
  bool killedByFireInProgress = false;
  bool instaDeathInProgress = false;
  bool music2VolDownInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  void OnTarget();
  // The decoy subroom; a speed-up of 1 runs it at once, for a developer.
  void StartDecoySubroom(int debugSpeedup);
  // Asleep: taps go to the knob in his back, not to him.
  void SetSleepCollider();
  // The knob has been turned off, and his open mouth takes the taps.
  void SetAfterKnobUsageCollider();
  // The flying dog is about to move; it slows within the great suck. Always lets the move go on.
  bool OnStartMove();

  // The states. Decoy and MakeDecisionToAttack are plain steps, all the others sequences.
  void Decoy_Enter();
  Sequence TakeHeadByDevirezAfterDecoy_Enter();
  Sequence TakeHeadByDevirezAfterInside_Enter();
  void MakeDecisionToAttack_Enter();
  Sequence Sleep_Enter();
  Sequence Attack1_Enter();
  Sequence Attack2_Enter();
  Sequence Attack3_Enter();
  Sequence KilledByFire_Enter();
  Sequence Exploding_Enter();

  // The building blocks of the attacks.
  Sequence WalkSequenceCoroutine(Ref<Object> target);
  void CkeckCollisions();
  Sequence FireSequenceCoroutine();
  Sequence SmallSuckSequenceCoroutine();
  Sequence GreatSuckSequenceCoroutine(float durationTime);
  // "glimkin_death" of a mouth kill.
  void MouthDeathEvent();
  void UpdateSpeed();

  Sequence Music2VolumeDownSequenceCoroutine(float time);
  Sequence GoToInsideSequenceCoroutine();
  Sequence BleedingParticlesSpawning();
  Sequence RestoreCoroutine();
  Sequence BlinkSequenceCoroutine();

  // The colliders that taps hit, on his child "Collider".
  Ref<SphereCollider> SphereTap() const;
  Ref<CapsuleCollider> CapsuleTap() const;

 protected:
  // His restore picks the state that it needs itself.
  bool ReentersRestoredState() const override { return false; }

 private:
  Ref<scene_5_05B_Main> Room() const;
  void SetTapColliders(bool sphere, bool capsule) const;
  void MusicBlock();
  // He wakes, screams and shakes the room; then he decides on his next attack.
  Sequence WakeUpSequenceCoroutine();
  Sequence FlyDogClearOfHimSequenceCoroutine();
  // What he asks of the others: the knob comes on, the decoy runs at speed, a burst of meat.
  void TurnKnobOn();
  static void SetDecoySpeedup(Ref<SubGameScene> decoy, int debugSpeedup);
  void StartMeat(Vec3 position, int type, int count) const;

  // Of the attacks: one walk to the target, and the suck or the fire that follows it.
  Sequence ApproachSequenceCoroutine(Ref<Object> target, bool react);
  // His flames' shapes, which the breath of fire switches on.
  void SetFlames(bool burning) const;
  // The burning that the flames that caught him play on the protagonist.
  std::string GetFlamesAnimation() const;
  float MouthDistance() const;
  // The great suck's one hold on the input while it has the dog near.
  std::optional<InputLock> greatSuckLock;
};
