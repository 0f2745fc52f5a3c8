#pragma once

#include <vector>

#include "chapters/chapter.h"

// Lumps of the grandfather's flesh that fly out of him when he bursts, from a pool made with the level.

class mono_5_05B_C_MeatParticle;

class mono_5_05B_C_MeatParticleManager : public Component {
 public:
  static constexpr int kPoolSize = 250;
  static constexpr char kPrefab[] = "Prefabs/5_05B_PossessedGrandpa/MeatParticle";

  std::vector<Ref<mono_5_05B_C_MeatParticle>> particles;

  void OnCreate() override;
  // A lump of that type (1 to 3) flies from there; none when all are flying.
  void StartParticle(float x, float y, float z, int type);
  Ref<mono_5_05B_C_MeatParticle> GetParticle() const;
};

class mono_5_05B_C_MeatParticle : public Component {
 public:
  static constexpr float kSpeed = 12;
  static constexpr float kGravity = 1;
  static constexpr float kGrowth = 0.5f;
  // The room's floor: a lump that falls to it is gone.
  static constexpr float kFloor = -13.5f;

  Ref<AnimationsFramework> animations;
  SequenceHandle coroutine;

  void OnCreate() override;
  void StartParticle(float x, float y, float z, int type);
  void StopParticle();
  bool IsInUse() const;

 private:
  Sequence ParticlesSequenceCoroutine(Vec3 position, int type);
};
