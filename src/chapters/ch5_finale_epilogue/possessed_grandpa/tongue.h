#pragma once

#include <vector>

#include "chapters/chapter.h"

class CircleCollider2D;
class Renderer;
class scene_5_05B_C_Tongue2;

// One drop of the spit that splashes from the evil's eye at a hit. It is free while its mesh is off.
class mono_5_05B_C_SpitParticle : public Component {
 public:
  Ref<Renderer> mesh;
  Ref<CircleCollider2D> collider;
  Ref<AnimationsFramework> animations;

  void OnCreate() override;
  void StartSpitParticle(float x, float y, float z);
  bool IsInUse() const;

 private:
  Sequence SpitParticleSequenceCoroutine(Vec3 position);
};

// The ten drops of spit, all made when the level starts.
class mono_5_05B_C_SpitParticleManager : public Component {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr char kPrefab[] = "Prefabs/5_05B_PossessedGrandpa/SpitParticle";

  std::vector<Ref<mono_5_05B_C_SpitParticle>> spitParticles;

  void OnCreate() override;
  // The first drop that is not flying, or none; the caller sends it off.
  Ref<mono_5_05B_C_SpitParticle> GetSpitParticle() const;
};

// On the bone of his tongue: lets another take the bone over from the animation, and give it back.
class mono_5_05B_TongueBoneRegistration : public Component {
 public:
  static inline Ref<Object> tongueBone;

  void OnCreate() override { tongueBone = object; }
  void OnStart() override { StopOverride(); }

  static void StartOverride();
  static void StopOverride();
};

// His head close up in the last fight. A press opens his mouth, more presses keep his tongue lashing at the evil's
// eye, and each lash that strikes moves the fight on. A seed that the evil spits into an open mouth kills him; one
// that meets shut lips falls away.
class npc_5_05B_C_GlimkinTongue : public AItem {
 public:
  enum class State {
    Closed,
    Opening,
    Attacking,
    AttackingFast,
    AttackLoop,
    AttackEnding,
    AttackEndingFast,
    ClosedByHit,
    Closing,
    Killed,
  };

  Ref<scene_5_05B_C_Tongue2> tongueScene;
  Ref<AnimationsFramework> evilAnimations;
  bool deathOnce = false;
  bool open = false;
  // From the evil's first preparation to the seed that fails.
  bool spitAttackingInProgress = false;
  float minPrepareTime = 3;
  float maxPrepareTime = 3;
  float attackProbability = 0.1f;
  bool killGlimkinInProgress = false;
  // A press that came while the mouth was not shut, for the running state to take up.
  bool clickInQueue = false;
  float timeToAttackProbabilityCheck = 0;
  // Spit in the next frame, without the roll.
  bool forceAttack = false;

  void RegisterItem() override;

  void Closed_Enter();
  Sequence Opening_Enter();
  Sequence Attacking_Enter();
  Sequence AttackingFast_Enter();
  Sequence AttackLoop_Enter();
  Sequence AttackEnding_Enter();
  Sequence Closing_Enter();
  Sequence Killed_Enter();

  Sequence SpitAttackingSequenceCoroutine();
  Sequence SeedAttackingFailedSequenceCoroutine();

 private:
  void OnLogic();
  void OnOver();
  void OnSceneStart();
  void UpdateAttackCoefficients();
  void TrySpitAttack();
  void HitEvent();
  void HitBySeedEvent();
  void DeathEvent();
  bool Killing() const { return killGlimkinInProgress; }
  bool Defeated() const;
  Sequence AttackStart(std::string animation);
  Sequence CountDownThenGoOn(std::string animation, State onPress, State atEnd);
};

// The last fight, inside the heart: it keeps the fight's progress, raises the evil's idle level with it, and when the
// evil dies hands back to the boss room.
class scene_5_05B_C_Tongue2 : public SubGameScene {
 public:
  bool evilDefeated = false;
  Ref<mono_5_05B_C_SpitParticleManager> spitParticleManager;
  Ref<npc_5_05B_C_GlimkinTongue> glimkinTongue;
  Ref<AnimationsFramework> animationsEvil2;
  Ref<AnimationsFramework> animationsHeart2;
  float progress = 0;
  int idleLevel = 0;
  Ref<LightManager> lightManager;

  static constexpr char kCheckpoint[] = "InsideTongueSubscene";
  static constexpr float kStartProgress = 0.16f;
  static constexpr float kProgressByHit = 0.006f;

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;

  bool KeepsGameOverHere() const override { return true; }
  bool ClosesInventoryOnRightHalf() const override { return true; }
  Ref<Object> EffortCursorOver() const override;

  void EndSceneEvent();
  Sequence EvilIdleSequenceCoroutine();
  Sequence EvilDeathSequenceCoroutine();
};

// What lies behind him: over it the effort cursor goes away.
class item_5_05B_C_BackgroundItem : public AItem {
 public:
  void RegisterItem() override;
};

// An earlier controller of the same fight, which no room of the level uses.
class scene_5_05B_C_Tongue : public SubGameScene {
 public:
  bool evilDefeated = false;
  Ref<AnimationsFramework> animationsEvil;
  Ref<mono_5_05B_C_SpitParticleManager> spitParticleManager;
  float progress = 0;
  Ref<LightManager> lightManager;
  bool deathOnce = false;
  bool open = false;

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;

  bool HidesEffortCursorWhileLocked() const override { return true; }

  void DeathEvent();
  void OpenEvent() { open = true; }
  void CloseEvent() { open = false; }
  void HitEvent();
  void EndSceneEvent();
  Sequence EvilIdleSequenceCoroutine();
  Sequence EvilDeathSequenceCoroutine();
};
