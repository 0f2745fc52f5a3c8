#include "chapters/ch4/glasshouse_intro/particles.h"

#include <numbers>

namespace {

constexpr char kParticleName[] = "skel_4_00C_particle";
// A particle is done with once it is this near the middle.
constexpr float kRadiusEnd = 1;
constexpr float kEmitLeast = 0.1f;
constexpr float kEmitMost = 0.3f;
// The share of flights that show the commonest speck, "particle1"; the rest show one of the other four.
constexpr int kFirstSpeckPercent = 60;
constexpr int kSpecks = 5;

}  // namespace

void mono_4_00C_Particle::OnCreate() {
  animations = object->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  if (animations->meshRenderer) animations->meshRenderer->SetEnabled(false);
  pos = object->Position();
}

void mono_4_00C_Particle::StartParticle() {
  radius = radiusStart;
  used = true;
  angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
  object->SetRotation(Random::Range(0.f, 360.f));
  if (animations->meshRenderer) animations->meshRenderer->SetEnabled(true);
  const int speck = Random::Index(100) < kFirstSpeckPercent ? 1 : 2 + Random::Index(kSpecks - 1);
  animations->Loop("particle" + std::to_string(speck));
  speed = Random::Range(0.9f * speedStart, 1.1f * speedStart);
}

void mono_4_00C_Particle::OnFrame() {
  if (!used) return;
  radius -= speed * Time::Delta();
  object->SetPosition(Vec3(radius * std::cos(angle), radius * std::sin(angle), pos.z));
  // 1 at the rim, falling evenly towards the target at the middle.
  scale = Vec3(scaleStart - (scaleTarget - scaleStart) * (radius - radiusStart) / radiusStart);
  object->SetLocalScale(scale);
  if (radius < kRadiusEnd) StopParticle();
}

void mono_4_00C_Particle::StopParticle() {
  animations->StopAnimations();
  used = false;
  if (animations->meshRenderer) animations->meshRenderer->SetEnabled(false);
}

REGISTER(mono_4_00C_Particle, Component);

void mono_4_00C_ParticleManager::OnCreate() {
  for (int k = 1;; ++k) {
    const Ref<Object> child = object->FindChild(kParticleName + std::to_string(k));
    if (!child) break;
    particles.push_back(child->Get<mono_4_00C_Particle>());
  }
}

void mono_4_00C_ParticleManager::OnFrame() {
  time -= Time::Delta();
  if (time >= 0) return;
  time = Random::Range(kEmitLeast, kEmitMost);
  // One, and each further one with even odds.
  do Emit();
  while (Random::Index(2) == 1);
}

Ref<mono_4_00C_Particle> mono_4_00C_ParticleManager::GetParticle() const {
  const auto idle = std::ranges::find_if(particles, [](const Ref<mono_4_00C_Particle>& p) { return !p->used; });
  if (idle == particles.end()) return nullptr;
  return *idle;
}

void mono_4_00C_ParticleManager::Emit() {
  if (const Ref<mono_4_00C_Particle> particle = GetParticle()) particle->StartParticle();
}

REGISTER(mono_4_00C_ParticleManager, Component);
