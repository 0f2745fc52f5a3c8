#pragma once

#include <vector>

#include "chapters/chapter.h"

// One splash of blood, pooled: in use while it shows.
class mono_5_05B_BloodParticle : public Component {
 public:
  Ref<AnimationsFramework> animations;

  void OnCreate() override;
  void StartParticle(Vec3 position);
  void StopParticle();
  bool IsInUse() const;

 private:
  Sequence SplashSequenceCoroutine(Vec3 position);
  SequenceHandle splash;
};

// The boss room's twenty splashes of blood, for the grandfather's bleeding and his small suck.
class mono_5_05B_BloodParticleManager : public Component {
 public:
  static constexpr int kParticles = 20;
  static constexpr char kPrefab[] = "Prefabs/5_05B_PossessedGrandpa/BloodParticle";

  std::vector<Ref<mono_5_05B_BloodParticle>> particles;

  void OnCreate() override;
  // Nothing when all of them are in use.
  void StartParticle(Vec3 position);
  Ref<mono_5_05B_BloodParticle> GetParticle() const;
};
