/*
 * Compares the body's vertical speed with that of the step before and plays a thud whose volume
 * grows with the jump. It works only while its object is the protagonist's body, rolling, with the
 * mesh renderer on. Fast vertical movement also silences the rolling sound.
 */
#include "core/player/head_hit_observer.h"

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/player/move_head.h"
#include "core/state/globals.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "presentation/audio/sound_system.h"

DESCRIBE(mono_HeadHitGroundObserver, Component) { FIELD(manualSoundName); }

void mono_HeadHitGroundObserver::PlayHitManual(float volume) const {
  Globals::soundSystem->PlayManual(manualSoundName, Globals::glimkin->GetHeadHelper(), {.volume = volume});
}

bool mono_HeadHitGroundObserver::IsRollingInView() const {
  const Ref<Glimkin> head = Globals::glimkin;
  if (!head || head->object != object || head->moveTypeEnum != AGlimkin::MoveTypeEnum::Roll) return false;
  const Ref<Renderer> renderer = head->MoveSystem()->GetActiveAnimation()->meshRenderer;
  return renderer && renderer->IsEnabled();
}

void mono_HeadHitGroundObserver::OnPhysicsStep() {
  const Ref<Body2D> body = object->Find<Body2D>();
  if (!body || manualSoundName.empty() || !IsRollingInView()) return;
  const float jolt = std::abs(velocityOld.y - body->velocity.y);
  // Going from -5 to 0 in one step is a jolt of 5 and plays at volume 2; a jolt of 1 or less is
  // silent.
  if (jolt > 1) PlayHitManual((jolt - 1) * 0.5f);
  if (std::abs(body->velocity.y) > MoveRollComponent::kFallingSpeed) AGlimkin::MoveRoll.StopMoveSound();
  velocityOld = body->velocity;
}
