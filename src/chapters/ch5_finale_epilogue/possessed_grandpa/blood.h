#pragma once

#include "chapters/chapter.h"
#include "presentation/effects/pool.h"

// One splash of blood, pooled.
class mono_5_05B_BloodParticle : public PooledSplash {
 public:
  void OnCreate() override { TakeAnimationOf("skel_5_05B_blood"); }
};

// The boss room's twenty splashes of blood, for the grandfather's bleeding and his small suck.
class mono_5_05B_BloodParticleManager : public SplashPool {
 public:
  static constexpr int kParticles = 20;
  static constexpr char kPrefab[] = "Prefabs/5_05B_PossessedGrandpa/BloodParticle";

  void OnCreate() override { Fill(kPrefab, kParticles); }
};
