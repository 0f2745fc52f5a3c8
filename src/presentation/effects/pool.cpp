/*
 * Plays pooled splashes, with the renderer's enabled flag as the one record of whether a splash is
 * in use. TakeAnimationOf must come first, as it finds the renderer that the rest switches on and
 * off.
 */
#include "presentation/effects/pool.h"

#include "core/animation/animations_framework.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"

namespace {

constexpr float kSmallest = 0.4f, kLargest = 1;
constexpr float kSlowest = 0.4f, kFastest = 0.6f;

}  // namespace

void PooledSplash::TakeAnimationOf(std::string_view child) {
  animations = object->Child(child)->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  renderer_ = animations->meshRenderer;
  renderer_->SetEnabled(false);
}

void PooledSplash::StartParticle(Vec3 position) { splash_ = Run(SplashSequenceCoroutine(position)); }

Sequence PooledSplash::SplashSequenceCoroutine(Vec3 position) {
  renderer_->SetEnabled(true);
  object->SetPosition(position);
  object->SetLocalScale(Vec3(Random::Range(kSmallest, kLargest)));
  animations->SetTimeScale(Random::Range(kSlowest, kFastest));
  co_await animations->Play("animation");
  renderer_->SetEnabled(false);
}

// A stopped sequence no longer reaches its own last line, so the renderer is switched off here.
// That also makes the splash free again.
void PooledSplash::StopParticle() {
  splash_.Stop();
  if (renderer_) renderer_->SetEnabled(false);
}

bool PooledSplash::IsInUse() const { return renderer_ && renderer_->IsEnabled(); }

REGISTER(PooledSplash, Component);

Ref<PooledSplash> SplashPool::StartParticle(Vec3 position) {
  const Ref<PooledSplash> splash = GetParticle();
  // When all are in use the request is dropped: the pool does not grow.
  if (splash) splash->StartParticle(position);
  return splash;
}

REGISTER(SplashPool, Component);
