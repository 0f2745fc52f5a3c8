/*
 * Flies a drop along a curve away from a helper object, then swaps it for a splash with a sound.
 * OnCreate finds both parts and hides them, and the sequence shows one after the other. `inUse` is
 * set from the start of the flight until the splash has ended.
 */
#include "presentation/effects/blood_drop.h"

#include "core/animation/animations_framework.h"
#include "core/state/globals.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

namespace {

constexpr float kFlightTime = 1.2f;
constexpr float kFall = 8.2f;
constexpr float kTurn = 95;

}  // namespace

DESCRIBE(mono_3_03F_Blood, Component) { FIELD(inUse); }

void mono_3_03F_Blood::OnCreate() {
  blood = object->Child("image_3_03F_blood_paricle")->Get<Renderer>();
  bloodSplash = object->Child("skel_3_03F_blood_splash")->Get<AnimationsFramework>();
  blood->SetEnabled(false);
  bloodSplash->object->Get<Renderer>()->SetEnabled(false);
}

Sequence mono_3_03F_Blood::StartBloodingSequenceCoroutine(Ref<Object> bloodHelper, float dir) {
  // The caller hosts this, and may outlive the drop.
  const Ref<mono_3_03F_Blood> drop = this;
  inUse = true;
  // Time sways the reach between 5.05 and 5.35 units.
  const float reach = (static_cast<float>(std::sin(Time::Now() * 12)) * 0.15f - 5.2f) * dir;
  const float end = Random::Range(0.98f, 1);
  blood->SetEnabled(true);

  Vec3 offset{};
  for (float progress = 0; progress < end;) {
    Globals::IncrementProgress(progress, kFlightTime);
    const float angle = progress * kPi / 2;
    // A quarter of an ellipse: sideways motion is fastest at first and the fall at the end. At
    // half progress a reach of -5.2 gives about -3.7 across and -2.4 down.
    offset = {reach * std::sin(angle), (std::cos(angle) - 1) * kFall, 0};
    drop->blood->object->SetRotation(progress * kTurn);
    // The helper's position is read anew each frame, so the whole curve moves along with it.
    drop->blood->object->SetPosition(bloodHelper->Position() + offset);
    co_await NextFrame();
  }

  drop->blood->SetEnabled(false);
  const Ref<AnimationsFramework> splash = bloodSplash;
  splash->OnceFromStartPose(fmt::format("splash{}", 1 + Random::Index(3)));
  splash->object->SetPosition(bloodHelper->Position() + offset);
  // The splash is posed and placed a frame before it is shown.
  co_await NextFrame();

  splash->meshRenderer->SetEnabled(true);
  Globals::soundSystem->PlayManual("Blood Splat", blood->object);
  co_await splash->ToEnd();
  splash->meshRenderer->SetEnabled(false);
  inUse = false;
}
