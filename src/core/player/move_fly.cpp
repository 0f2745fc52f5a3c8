/*
 * Keeps one flying animation looping and leans the body into its travel. SetOff starts the sound
 * and hands the way to FollowPath; UpdateMove then takes the new position, deals with a flip, and
 * lets UpdateTilt build the lean up or let it die away. UpdateAnalog moves a body by stick instead
 * and sees to an item picked by pad.
 */
#include "core/player/move_fly.h"

#include "core/animation/animations_framework.h"
#include "core/input/input_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/player/path_agent.h"
#include "core/state/globals.h"
#include "engine/world/time.h"

namespace {

constexpr float kSteepestTilt = 0.3f;
constexpr float kLevellingDistance = 0.9f;

}  // namespace

void MoveFlyComponent::TakeBody() {
  currentMovingAnimationName = defaultMovingAnimationName = "fly_happy";
  idleAnimationName.clear();
  glimkin->animations->Loop(currentMovingAnimationName);
  SetMoveSound("fly_devirez");
}

void MoveFlyComponent::EventDeath() { SinkAndDie(glimkin); }

bool MoveFlyComponent::AcceptsWalks() const { return IsEnabled() && !glimkin->dead; }

void MoveFlyComponent::SetOff(const WalkOptions& options) {
  if (IsVetoed(options)) return;
  // While the wind force is in progress he gets the turn but no path.
  if (windForceInProgress) return TurnTowardsTarget();
  if (options.animationEnabled && !glimkin->agent->HasPath()) {
    glimkin->animations->Loop(currentMovingAnimationName);
    KeepMoveSoundPlaying();
  }
  FollowPath(options, [this] { StopMoveSound(); });
}

void MoveFlyComponent::UpdateMove() {
  position = glimkin->object->Position();
  // A flip drops the lean built up for the old heading and moves startX_ here, so that UpdateTilt
  // judges the new direction from the turning point.
  if (moving && enabledFlippingX && UpdateFlipX()) {
    tilt_ = 0;
    startX_ = position.x;
  }
  UpdateTilt();
  UpdateScale();
  positionOld = position;
}

void MoveFlyComponent::UpdateTilt() {
  if (moving && !movingOld) startX_ = position.x;
  movingOld = moving;

  if (moving && glm::distance(position, glimkin->agent->PrimeGoal()) >= kLevellingDistance) {
    // The lean grows by one radian a second, so it meets the limit of 0.3 (about 17 degrees) after
    // 0.3 s. Being left of startX_ gives the positive sign.
    tilt_ += startX_ > position.x ? Time::Delta() : -Time::Delta();
  } else {
    tilt_ *= (1 - Time::Delta()) * 0.95f;
  }
  tilt_ = std::clamp(tilt_, -kSteepestTilt, kSteepestTilt);
  glimkin->object->SetRotation(glm::degrees(tilt_));
}

void MoveFlyComponent::UpdateAnalog() {
  if (!glimkin || !glimkin->IsActiveAndEnabled()) return;
  const Ref<Glimkin> steered = flying502 ? glimkin : Globals::glimkin;
  const Vec2 stick = flying502 ? InputManager::analogStick2 : InputManager::analogStick;
  if (StickSteers() && stick != Vec2{}) {
    actualUsingGK = steered;
    if (!StepByStick(steered, stick)) return;
  } else if (StickSteers()) {
    moving = false;
  }

  HighlightNearestItem();
  if (const Ref<AItem> item = ItemPickedByPad(); item && actualUsingGK == glimkin) {
    item->canStartMoveManyTimesToThisItem = true;
    item->GoToStandHelper();
  }
}
