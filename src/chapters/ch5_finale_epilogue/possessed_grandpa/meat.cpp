/*
 * Flies lumps of flesh from a pool that is filled once, when the manager is created. A request
 * takes the first free lump, and its coroutine moves, spins and swells it until it drops to the
 * floor. A lump counts as in use while its mesh renderer is on, so the renderer must go off
 * whenever a flight ends.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/meat.h"

#include <cmath>
#include <numbers>
#include <string>

#include "presentation/effects/pool.h"

void mono_5_05B_C_MeatParticleManager::OnCreate() {
  particles = FillPool<mono_5_05B_C_MeatParticle>(object, kPrefab, kPoolSize);
}

Ref<mono_5_05B_C_MeatParticle> mono_5_05B_C_MeatParticleManager::GetParticle() const { return FirstFree(particles); }

void mono_5_05B_C_MeatParticleManager::StartParticle(float x, float y, float z, int type) {
  if (const Ref<mono_5_05B_C_MeatParticle> lump = GetParticle()) lump->StartParticle(x, y, z, type);
}

REGISTER(mono_5_05B_C_MeatParticleManager, Component);

void mono_5_05B_C_MeatParticle::OnCreate() {
  animations = object->Child("skel_5_05B_explosions")->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  animations->meshRenderer->SetEnabled(false);
  // A lump at rest costs nothing until it flies.
  object->SetActive(false);
}

void mono_5_05B_C_MeatParticle::StartParticle(float x, float y, float z, int type) {
  object->SetActive(true);
  coroutine = Run(ParticlesSequenceCoroutine({x, y, z}, type));
}

// Cuts a flight short and leaves the lump just as a landing does: renderer off and object
// inactive, ready to be taken again.
void mono_5_05B_C_MeatParticle::StopParticle() {
  coroutine.Stop();
  animations->meshRenderer->SetEnabled(false);
  object->SetActive(false);
}

bool mono_5_05B_C_MeatParticle::IsInUse() const {
  return animations && animations->meshRenderer && animations->meshRenderer->IsEnabled();
}

Sequence mono_5_05B_C_MeatParticle::ParticlesSequenceCoroutine(Vec3 position, int type) {
  animations->meshRenderer->SetEnabled(true);
  animations->Once("particle" + std::to_string(type));
  const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
  // A unit vector, so each lump sets off at kSpeed. Gravity is taken from this vector and not from
  // the velocity, so the real fall is kSpeed * kGravity = 12 units per second squared: a lump
  // thrown straight up climbs for 1 second and rises about 6 units.
  Vec3 direction{std::cos(angle), std::sin(angle), 0};
  float spin = Random::Range(0.f, 360.f);
  const float spinSpeed = Random::Range(100.f, 500.f);
  const float size = Random::Range(0.8f, 1.2f);
  Vec3 scale(size);
  object->SetLocalScale(scale);
  bool first = true;
  while (true) {
    // The first frame moves it, wherever it starts; from then on the floor takes it.
    if (!first && position.y <= kFloor) break;
    first = false;
    const float dt = Time::Delta();
    position += direction * kSpeed * dt;
    direction.y -= kGravity * dt;
    object->SetPosition(position);
    spin += spinSpeed * dt;
    object->SetLocalRotation(spin);
    // Only x and y grow, by the same amount; z keeps the size drawn at the start.
    scale.x = scale.y = scale.y + kGrowth * dt;
    object->SetLocalScale(scale);
    co_await NextFrame();
  }
  animations->meshRenderer->SetEnabled(false);
  object->SetActive(false);
}

REGISTER(mono_5_05B_C_MeatParticle, Component);
