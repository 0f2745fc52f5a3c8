#pragma once

#include "chapters/chapter.h"

// Specks of the drain's water, each flying in from a wide circle towards the middle of the picture, where the opening
// is, and growing smaller as it goes into the distance.
class mono_4_00C_Particle : public Component {
 public:
  bool used = false;
  Ref<AnimationsFramework> animations;
  float radius = 0;
  // In radians.
  float angle = 0;
  // Only its depth counts: the particle keeps it on every flight.
  Vec3 pos{};
  Vec3 scale{1};
  float speed = 0;

  float radiusStart = 20;
  float scaleStart = 1;
  float scaleTarget = 0.45f;
  float speedStart = 12.9f;

  void OnCreate() override;
  void OnFrame() override;

  void StartParticle();
  void StopParticle();
};

// Sends the particles off, one or two at a time, for as long as the level lives.
class mono_4_00C_ParticleManager : public Component {
 public:
  // Its children "skel_4_00C_particle1", "skel_4_00C_particle2", ... up to the first that is missing.
  std::vector<Ref<mono_4_00C_Particle>> particles;
  // Until the next emission.
  float time = 0;

  void OnCreate() override;
  void OnFrame() override;

  // The first that is not flying, or none.
  Ref<mono_4_00C_Particle> GetParticle() const;

 private:
  void Emit();
};
