/*
 * Walks the body along the path agent's way or by stick, and fits its size, or for the spider its
 * angle, to where it stands. SetOff starts the walk cycle before FollowPath, whose callback puts
 * him back in his standing pose. With a pad, UpdateAnalog takes a step, tries a climb, and then
 * turns to the items. The spider shares this flow and replaces the parts for scale, rotation and
 * footsteps.
 */
#include "core/player/move_walk.h"

#include "core/animation/animations_framework.h"
#include "core/input/input_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/player/path_agent.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kWalkingTimeScale = 0.7f;
constexpr float kStandingTimeScale = 0.5f;
constexpr float kTooLarge = 2;

constexpr int kPadProbeLayer = 28;
constexpr float kClimbingPush = 0.8f;

constexpr float kSpiderDepth = -0.9f;
constexpr float kSpiderSize = 0.9f;

// Looks no farther than the step itself and gives the name of what it meets on the probe layer, or
// an empty name.
std::string LookforAnalogCollider(Vec2 from, Vec2 step) {
  const auto hit = Physics::Ray(from, Normalized(step), glm::length(step), MaskOf(kPadProbeLayer));
  return hit ? hit->collider->object->name : "";
}

}  // namespace

void MoveWalkComponent::TakeBody() {
  enabledFlippingX = true;
  RestoreScallingMethod();
  // He may come from a mode that left the body turned, as the spider does.
  glimkin->object->SetRotation(0);
  SetMoveSound("walk_floor");
}

void MoveWalkComponent::SetOff(const WalkOptions& options) {
  if (IsVetoed(options)) return;
  if (options.animationEnabled && glimkin->agent->ShouldMove(targetPosition)) StartWalkAnimation();
  FollowPath(options, [this, animated = options.animationEnabled] {
    if (animated) StandStill();
  });
}

void MoveWalkComponent::StartWalkAnimation() const {
  const Ref<AnimationsFramework> animations = GetActiveAnimation();
  // A new target in mid-walk neither restarts the cycle nor its footsteps.
  if (animations->IsPlaying(currentMovingAnimationName)) return;
  animations->SetStartPose();
  animations->SetTimeScale(kWalkingTimeScale);
  animations->Loop(currentMovingAnimationName);
  StartFootsteps();
}

void MoveWalkComponent::StandStill() const {
  StopMoveSound();
  const Ref<AnimationsFramework> animations = GetActiveAnimation();
  animations->SetStartPose();
  animations->SetTimeScale(kStandingTimeScale);
  if (!idleAnimationName.empty()) animations->Loop(idleAnimationName);
}

void MoveWalkComponent::UpdateMove() {
  position = glimkin->object->Position();
  if (moving && enabledFlippingX) UpdateFlipX();
  if (updatingScale) UpdateScale();
  positionOld = position;
}

void MoveWalkComponent::UpdateScale() {
  const float size = currentScallingMethod(position.y + scallingOffsetY);
  // By the default method y = -8 gives 1.4 and y = -1 gives 0.8. `direction` mirrors x alone; a
  // size too large leaves the old scale in place.
  if (size < kTooLarge) glimkin->object->SetLocalScale(Vec3(size * static_cast<float>(direction), size, 1));
}

void MoveWalkComponent::UpdateAnalog() {
  actualUsingGK = Globals::glimkin;
  const bool moved = StickSteers() && InputManager::analogStick != Vec2{};
  if (moved) {
    const std::optional<Vec2> step = StepByStick(Globals::glimkin, InputManager::analogStick);
    // After a refused step or a climb the rest of the frame is skipped, so no item is used and no
    // walk animation is set.
    if (!step || ClimbByStick(*step)) return;
  } else if (StickSteers()) {
    moving = false;
    RestUnderPad();
  }

  HighlightNearestItem();
  const Ref<AItem> item = ItemPickedByPad();
  // His legs stop first, so that this does not cut short what the item makes him do.
  AnimatePadMove(moved && !item);
  if (!item) return;
  item->GoToStandHelper();
  // Such an item is clicked in the same frame, right after he is sent towards it.
  if (item->scene->movingScene && item->usableFromDistance) item->onClick();
}

void MoveWalkComponent::RestUnderPad() const { Globals::glimkin->MoveSystem()->GetActiveAnimation()->SetStartPose(); }

bool MoveWalkComponent::ClimbByStick(Vec2 step) {
  const float push = InputManager::analogStick.y;
  const Delegate<>& climb = push > 0 ? onPadClimbUp : onPadClimbDown;
  // The stick must be pushed beyond 0.8 up or down, and somebody must listen for that direction;
  // otherwise this is an ordinary step.
  if (std::abs(push) <= kClimbingPush || !climb.HasHandlers()) return false;

  const std::string met = LookforAnalogCollider(Globals::glimkin->object->Position(), step);
  const bool leadsOn =
      push > 0 ? met == "ColliderAnalogTable" || met == "ColliderAnalogGlass" : met == "ColliderAnalogGround";
  if (!leadsOn) return false;
  analogMovedOld = false;
  // He is stopped before climb() runs, so that a movement begun by a handler is not cut off here.
  Globals::glimkin->StopMove();
  climb();
  return true;
}

void MoveSpiderComponent::TakeBody() {
  enabledFlippingX = true;
  // UpdateMove turns him just while he moves, so a body that stands still needs its angle now.
  UpdateRotation();
  SetMoveSound("walk_floor");
}

float MoveSpiderComponent::CalculateRotateAngle() const {
  const Vec2 place = glimkin->object->Position();
  const float side = place.x > 0 ? 1.f : -1.f;
  // The cosine plus 1 keeps the angle between 0 and 180 degrees, signed by the side. At (10, -10)
  // it is 90 * (cos 1 + 1), about 139, and at (-10, -10) it is -139.
  return side * 90 * (std::cos(place.x / 10 - side * (place.y + 10) / 25) + 1);
}

void MoveSpiderComponent::UpdateRotation() const { glimkin->object->SetRotation(CalculateRotateAngle()); }

void MoveSpiderComponent::MoveRelativeToPivot(float dir) {
  const Ref<Object> body = Globals::glimkin->object;
  body->SetPosition(body->Position() + Globals::RelativeToPivotOffset(dir));
}

void MoveSpiderComponent::UpdateMove() {
  glimkin->object->SetZ(kSpiderDepth);
  position = glimkin->object->Position();
  if (moving) {
    if (enabledFlippingX) UpdateFlipX();
    UpdateRotation();
  }
  glimkin->object->SetLocalScale(Vec3(kSpiderSize * static_cast<float>(direction), kSpiderSize, 1));
  positionOld = position;
}
