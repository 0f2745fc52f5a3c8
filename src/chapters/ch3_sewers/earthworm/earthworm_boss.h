#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "chapters/chapter.h"
#include "presentation/effects/pool.h"

// The earthworm: a gigantic pale worm that rises at the right of the cistern with its mouth at the world's origin,
// burps clouds that throw him back, and spits larvae out of its empty eye socket.

class Collider2D;
class item_3_01_Larva;
class mono_3_04B_BurpAttack;
class mono_3_04B_EarthwormObstacle;

class npc_3_04B_Earthworm : public AItem {
 public:
  static constexpr int kPoolSize = 32;
  // The pool of larvae that the eye spits out, made once a level load and used again.
  static inline std::vector<Ref<item_3_01_Larva>> larvaePool;

  std::string larvaPrefab;
  Ref<Object> larvaeParent;
  // It is drunk, and its eye hole is wide open.
  bool eyeHoleHuge = false;
  bool canSpawnLarva = true;
  bool dead = false;
  // Since the last larvae attack; -1 until it has come up.
  float attackLarvaeTime = -1;
  bool attackLarvaeInProgress = false;
  bool burpInProgress = false;
  bool afterFirstAttack = false;
  // Its arrival has begun.
  bool started = false;
  float laughTime = 10;

  // The pool larvae that are out and alive. A restore reads the value that was stored.
  int AliveLarvasCount() const;
  void SetAliveLarvasCount(int count) { aliveLarvasCount = count; }

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void StartComesAnimation();
  // -1 is three waves of a few larvae each; any other count comes out at once.
  void StartLarvae(int count);
  void StartBurp();
  Ref<item_3_01_Larva> GetLarva(int& index) const;
  void CreateLarvaFromExploxion(Vec3 position);

  void BurpCloudEvent();
  void LaughShakeEvent();
  bool MineCanBeFired() const;

 private:
  void OnSceneStart();
  void OnLogic();
  void MakeLarvaePool();
  void CreateLarva();
  Sequence LoopIdleSequenceCoroutine();
  Sequence AttackLarvaeSequenceCoroutine(int count);
  Sequence StartLarvaSequenceCoroutine(int count);
  Sequence BurpSequenceCoroutine();
  Sequence IdleLaughSequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
  bool Drunk() const;
  void BackToIdle();

  bool distanceTrigger = false;
  float oldGKPosY = 0;
  int aliveLarvasCount = 0;
  Ref<Object> burpHelper;
  std::array<Ref<mono_3_04B_BurpAttack>, 3> burpParticles;
  SequenceHandle attack, burp;
};

// One grey cloud of a burp. It flies from the mouth, at the world's origin, and throws him back if it reaches him.
class mono_3_04B_BurpAttack : public Component {
 public:
  enum class Type { UpForward, Forward, DownForward };

  Type type = Type::Forward;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void StartBurp();

 private:
  float progress = 0;
  float progressAlpha = 0;
  Vec3 direction{-1, 0, 0};
  bool pushed = false;
  Ref<AnimationsFramework> animations;
  Ref<Renderer> renderer;
  Ref<npc_3_04B_Earthworm> earthworm;
  Ref<mono_3_04B_EarthwormObstacle> earthwormObstacle;
  Vec3 earthwormOrigin{};
  Vec3 right{1, 0, 0};
};

// The wall in front of the earthworm, which throws him back when he swims into it.
class mono_3_04B_EarthwormObstacle : public Component {
 public:
  bool pushInProgress = false;
  bool cursorHidden = false;
  Ref<npc_3_04B_Earthworm> earthworm;

  void OnStart() override;
  void OnFrame() override;
  Sequence PushGlimkinSequenceCoroutine();

 private:
  Ref<Collider2D> collider;
};

// A small blast, pooled.
class mono_3_04B_ExplosionsParticle : public PooledSplash {
 public:
  void OnCreate() override { TakeAnimationOf("skel_3_04B_explosion_small"); }
};

// The pool of small blasts that the final sequence shows along the earthworm's body.
class mono_3_04B_ExplosionsParticleManager : public SplashPool {
 public:
  void OnCreate() override;
};

// Marks a larva of the earthworm's pool.
class mono_3_04B_SwarmObject : public Component {};
