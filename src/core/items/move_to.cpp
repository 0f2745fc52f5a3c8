/*
 * Carries an object from its position at the start to a target, by a progress that OnFrame raises
 * and an ease bends. StartMove begins a move and Glide also waits for its end. For the
 * protagonist, flipping is off from the start until the move completes or is cancelled by his
 * walking.
 */
#include "core/items/move_to.h"

#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"

DESCRIBE(MoveTo, Component) {
  FIELD(easeType);
  FIELD(additinalOffset);
}

float MoveTo::GetProgress(float progress, Ease ease) {
  using enum Ease;
  constexpr Ease kKnown[] = {linearInExpoOut, easeInQuad,    easeOutQuad,   easeInOutQuad, easeInQuart,
                             easeInSine,      easeOutSine,   easeInOutSine, easeInExpo,    easeOutExpo,
                             easeInOutExpo,   easeInOutCirc, linear,        easeInBounce,  easeOutBounce};
  if (std::ranges::count(kKnown, ease) > 0) return Eased(ease, progress);
  Log::Warning("MoveTo::GetProgress - easeType is not recognized!     {}", NameOf(ease));
  return progress;
}

bool MoveTo::MovesProtagonist() const { return Globals::glimkin && Globals::glimkin->object == object; }

void MoveTo::StartMove(Vec2 target, float time, MoveOptions options) {
  if (MovesProtagonist()) Globals::glimkin->MoveSystem()->SetEnabledFlippingX(false);
  moveStart = object->Position();
  moveTarget = Vec3(target, moveStart.z);
  moveTime = time;
  options_ = options;
  progress = 0;
}

Sequence MoveTo::Glide(Vec2 target, float time, MoveOptions options) {
  StartMove(target, time, options);
  // The component may be destroyed during the wait, which then ends as well.
  co_await While([self = Ref<MoveTo>(this)] { return self && self->IsMoving(); });
}

void MoveTo::OnFrame() {
  if (options_.canBeCancelledByClick && Globals::glimkin && Globals::glimkin->MoveSystem()->moving) {
    // Cleared so that this branch runs once, and not in each frame of his walk.
    options_.canBeCancelledByClick = false;
    Globals::glimkin->MoveSystem()->SetEnabledFlippingX(true);
    Stop();
  }
  if (!IsMoving()) return;
  // Tested before the step, so the object rests where the last step put it, without a jump to the
  // target.
  if (progress >= options_.completedAt) {
    if (MovesProtagonist()) Globals::glimkin->MoveSystem()->SetEnabledFlippingX(true);
    return Stop();
  }
  if (pause) return;

  const float haste = progress < 0.5f ? options_.firstHalfProgressMultiplier : 1;
  Globals::IncrementProgress(progress, moveTime, Time::Delta() * haste);
  object->SetPosition(moveStart + (moveTarget - moveStart) * GetProgress(progress, easeType) + additinalOffset);
}
