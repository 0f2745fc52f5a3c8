/*
 * Swims by playing the animation of the fish skeleton while the path agent or the stick moves the
 * body. SetOff starts the loop and a sound sequence, then gives FollowPath a callback that brings
 * him to rest. UpdateMove follows with the flip and the size.
 */
#include "core/player/move_swim.h"

#include "core/animation/animations_framework.h"
#include "core/input/input_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/player/path_agent.h"
#include "core/state/globals.h"

void MoveSwimComponent::TakeBody() {
  currentMovingAnimationName = defaultMovingAnimationName = "swim";
  SetMoveSound("GK_swim_fish");
}

Ref<AnimationsFramework> MoveSwimComponent::GetActiveAnimation() const {
  return AnimationsOfMesh(&Glimkin::fishSkeleton);
}

void MoveSwimComponent::EventDeath() { SinkAndDie(Globals::glimkin); }

bool MoveSwimComponent::AcceptsWalks() const { return IsEnabled() && !glimkin->dead; }

void MoveSwimComponent::SetOff(const WalkOptions& options) {
  if (windForceInProgress) return TurnTowardsTarget();
  // A target within the agent's starting distance starts neither animation nor sound, as there is
  // no way to swim.
  if (options.animationEnabled && glimkin->agent->ShouldMove(targetPosition)) {
    const Ref<AnimationsFramework> fish = GetActiveAnimation();
    fish->Loop(currentMovingAnimationName);
    if (!swimSound_.IsRunning()) swimSound_ = fish->Run(SwimSoundPlayAndObserveSequenceCoroutin());
  }
  // `animated` is copied, because the callback may run after `options` is gone.
  FollowPath(options, [this, animated = options.animationEnabled] { ComeToRest(animated); });
}

void MoveSwimComponent::ComeToRest(bool animated) const {
  StopMoveSound();
  // The sound stops in any case, but a dead body keeps its pose.
  if (!animated || glimkin->dead) return;
  const Ref<AnimationsFramework> fish = GetActiveAnimation();
  fish->SetStartPose();
  if (!idleAnimationName.empty()) fish->Loop(idleAnimationName);
}

Sequence MoveSwimComponent::SwimSoundPlayAndObserveSequenceCoroutin() {
  // The sound is kept up once before `moving` is tested, since SetOff starts this ahead of
  // FollowPath.
  do {
    KeepMoveSoundPlaying();
    co_await NextFrame();
  } while (moving);
}

void MoveSwimComponent::UpdateMove() {
  position = glimkin->object->Position();
  if (moving && enabledFlippingX) UpdateFlipX();
  UpdateScale();
  positionOld = position;
}

void MoveSwimComponent::UpdateAnalog() {
  const bool moved = StickSteers() && InputManager::analogStick != Vec2{};
  if (moved && !StepByStick(Globals::glimkin, InputManager::analogStick)) return;
  // While the stick does not steer, `moving` is left to the walk under way.
  if (StickSteers()) moving = moved;

  HighlightNearestItem();
  const Ref<AItem> item = ItemPickedByPad();
  AnimatePadMove(moved && !item);
  if (item) item->GoToStandHelper();
}
