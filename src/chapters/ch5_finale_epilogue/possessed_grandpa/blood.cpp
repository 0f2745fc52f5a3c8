#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"

void mono_5_05B_BloodParticle::OnCreate() {
  animations = object->Child("skel_5_05B_blood")->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  animations->meshRenderer->SetEnabled(false);
}

void mono_5_05B_BloodParticle::StartParticle(Vec3 position) { splash = Run(SplashSequenceCoroutine(position)); }

Sequence mono_5_05B_BloodParticle::SplashSequenceCoroutine(Vec3 position) {
  animations->meshRenderer->SetEnabled(true);
  object->SetPosition(position);
  object->SetLocalScale(Vec3(Random::Range(0.4f, 1)));
  animations->SetTimeScale(Random::Range(0.4f, 0.6f));
  co_await animations->Play("animation");
  animations->meshRenderer->SetEnabled(false);
}

void mono_5_05B_BloodParticle::StopParticle() {
  splash.Stop();
  animations->meshRenderer->SetEnabled(false);
}

bool mono_5_05B_BloodParticle::IsInUse() const { return animations->meshRenderer->IsEnabled(); }

REGISTER(mono_5_05B_BloodParticle, Component);

void mono_5_05B_BloodParticleManager::OnCreate() {
  for (int i = 0; i < kParticles; ++i) {
    particles.push_back(World::Instantiate(kPrefab, {.parent = object})->Get<mono_5_05B_BloodParticle>());
  }
}

Ref<mono_5_05B_BloodParticle> mono_5_05B_BloodParticleManager::GetParticle() const {
  const auto free = std::ranges::find_if(particles, [](const auto& splash) { return splash && !splash->IsInUse(); });
  return free == particles.end() ? nullptr : *free;
}

void mono_5_05B_BloodParticleManager::StartParticle(Vec3 position) {
  if (const Ref<mono_5_05B_BloodParticle> splash = GetParticle()) splash->StartParticle(position);
}

REGISTER(mono_5_05B_BloodParticleManager, Component);
