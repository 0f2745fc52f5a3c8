/*
 * Moves the lone head by physics: one mode rolls it by turning the body, the other holds it up
 * with impulses and sets its sideways speed. SetOff raises `moving` and starts Travel(), which
 * works step by step and reports the end through OnDestinationReached or OnDestinationInvalid. In
 * rolling, Travel() and the stick leave a turning speed in moveRotation, and UpdateMove() spends
 * it on the body. TakeBody() has to come first, as it fetches rigidbody2D.
 */
#include "core/player/move_head.h"

#include "core/input/input_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/physics/physics.h"
#include "engine/world/time.h"
#include "save/level_serializer.h"

namespace {

constexpr float kRollingReach = 1;
constexpr float kStuckBelowSpeed = 0.05f;
constexpr float kStuckPatience = 0.3f;

constexpr int kGroundLayer = 9;
constexpr float kJetLength = 10;
constexpr float kHoverHeight = 3.5f;
constexpr float kFlightSpeed = 4;
constexpr float kBrakingDistance = 0.5f;
constexpr float kBraking = 16;
constexpr float kFlyingReach = 0.1f;

}  // namespace

Ref<AnimationsFramework> HeadMoveComponent::GetActiveAnimation() const {
  return AnimationsOfMesh(&Glimkin::headSkeleton);
}

void HeadMoveComponent::EventDeath() { SinkAndDie(Globals::glimkin); }

void HeadMoveComponent::ComeToRestIfRestored() {
  if (!LevelSerializer::IsDeserializing || !rigidbody2D) return;
  // A checkpoint written on his way holds his speed; he comes back where it was written, and lies still.
  rigidbody2D->velocity = {};
  rigidbody2D->angularVelocity = 0;
  OnDestinationInvalid();
}

void HeadMoveComponent::SetOff(const WalkOptions& /*options*/) {
  moving = true;
  // A running sequence is kept: it reads targetPosition anew at each step, and a second one would
  // drive the same body.
  if (!moveCoroutine.IsRunning()) moveCoroutine = glimkin->Run(Travel());
}

void MoveRollComponent::TakeBody() {
  rigidbody2D = glimkin->object->Get<Body2D>();
  gravityOrginal = rigidbody2D->gravityScale;
  // Alive, he keeps his angle until Travel() or the stick frees it; a dead head can turn from the
  // start.
  rigidbody2D->fixedAngle = !glimkin->dead;
  SetMoveSound("Head_roll");
  moveRotation = 0;
  // Comes after rigidbody2D is set, because without a body it does nothing.
  ComeToRestIfRestored();
}

void MoveRollComponent::SetOff(const WalkOptions& options) {
  // Each new target is measured from here. From 2 to 5 he has passed it once x is above 5; from 2
  // to -1, once x is below -1.
  startX_ = glimkin->object->Position().x;
  HeadMoveComponent::SetOff(options);
}

bool MoveRollComponent::HasPassedTarget() const {
  // Sent to where he already is, he has nowhere to roll: he is there.
  if (targetPosition.x == startX_) return true;
  const float x = glimkin->object->Position().x;
  return targetPosition.x < startX_ ? x < targetPosition.x : x > targetPosition.x;
}

Sequence MoveRollComponent::Travel() {
  const Ref<Body2D> body = rigidbody2D;
  if (!body) co_return;
  PlayMoveSound();
  body->fixedAngle = false;

  float blockedTime = 0;
  while (moving) {
    const float xBefore = body->object->Position().x;
    if (std::abs(body->velocity.y) < kFallingSpeed) KeepMoveSoundPlaying();
    // A negative speed turns clockwise and so rolls him right: at rollSpeed 325 that is -162.5
    // degrees a second.
    moveRotation = targetPosition.x == xBefore ? 0 : rollSpeed * (targetPosition.x > xBefore ? -0.5f : 0.5f);
    co_await NextPhysicsStep();
    if (!body) co_return;
    if (!moving) break;

    const Vec2 place = body->object->Position();
    const bool blocked = std::abs(place.x - xBefore) < Time::Delta() * kStuckBelowSpeed;
    // Just an unbroken standstill adds up; one step at 0.05 units a second or more sets the time
    // back to 0.
    blockedTime = blocked ? blockedTime + Time::Delta() : 0;
    // Passing the target in x is not enough, since he may have dropped to another height: within 1
    // unit he has arrived, farther off the walk fails.
    if (HasPassedTarget() && glm::distance(place, targetPosition) < kRollingReach) {
      OnDestinationReached();
    } else if (HasPassedTarget() || blockedTime > kStuckPatience) {
      OnDestinationInvalid();
    }
  }
  moveRotation = 0;
  StopMoveSound();
  body->fixedAngle = true;
}

void MoveRollComponent::UpdateMove() {
  // Taken and cleared at once, so that he stops turning as soon as nothing sets a new speed.
  const float turningSpeed = std::exchange(moveRotation, 0);
  if (turningSpeed != 0 && rigidbody2D) {
    rigidbody2D->MoveRotation(glimkin->object->Rotation() + turningSpeed * Time::Delta());
  }
  UpdateScale();
}

void MoveRollComponent::UpdateAnalog() {
  moveRotation = InputManager::analogStick.x * rollSpeed * -0.5f;
  // A stick at rest clears `moving`, which also ends a Travel() under way.
  moving = InputManager::analogStick.x != 0;
  if (moving) {
    actualUsingGK = glimkin;
    rigidbody2D->fixedAngle = false;
    HighlightNearestItem();
  }
  if (const Ref<AItem> item = ItemPickedByPad(); item && actualUsingGK == glimkin) item->GoToStandHelper();
}

void MoveVomitComponent::TakeBody() {
  rigidbody2D = glimkin->object->Get<Body2D>();
  rigidbody2D->fixedAngle = true;
  secondStage = false;
  ComeToRestIfRestored();
}

void MoveVomitComponent::UpdateMove() {
  UpdateScale();
  Hover();
}

void MoveVomitComponent::Hover() {
  const auto ground = Physics::Ray(glimkin->object->Position(), {0, -1}, kJetLength, MaskOf(kGroundLayer));
  if (ground) hitPoint = ground->point;
  // With no ground in reach of the ray the distance counts as 0, which gives the strongest push.
  distanceToGround = ground ? std::min(ground->distance, kHoverHeight) : 0;
  if (distanceToGround > kHoverHeight / 2) secondStage = true;

  // The jet is weaker until it has lifted him once, so that the take-off does not fling him up.
  const float stiffness = 90 / (secondStage ? 7.f : 10.5f);
  // The push fades with height. At distance 0 it is 3.5 * 90 / 10.5 = 30 times the frame time
  // before the first lift and 45 times after it; from 3.5 up it is nothing.
  rigidbody2D->AddImpulse({0, Time::Delta() * (kHoverHeight - distanceToGround) * stiffness});
}

Sequence MoveVomitComponent::Travel() {
  const Ref<Body2D> body = rigidbody2D;
  if (!body) co_return;
  body->fixedAngle = true;
  // A head that has braked short of the target, or that a wall holds back, gives up as the rolling one does.
  float stillTime = 0;
  while (moving) {
    const float xBefore = body->object->Position().x;
    // Set before the wait, so that the coming physics step already moves him at this speed.
    Steer();
    co_await NextPhysicsStep();
    if (!body) co_return;
    const float x = body->object->Position().x;
    stillTime = std::abs(x - xBefore) < Time::Delta() * kStuckBelowSpeed ? stillTime + Time::Delta() : 0;
    if (std::abs(targetPosition.x - x) < kFlyingReach) {
      OnDestinationReached();
    } else if (stillTime > kStuckPatience) {
      OnDestinationInvalid();
    }
  }
  body->fixedAngle = true;
}

void MoveVomitComponent::Steer() {
  const float toGo = targetPosition.x - glimkin->object->Position().x;
  float& speed = rigidbody2D->velocity.x;
  if (std::abs(toGo) > kBrakingDistance) {
    direction = static_cast<int>(Sign(toGo));
    speed = kFlightSpeed * Sign(toGo);
  } else {
    // Braking from 4 at 16 a second takes 0.25 s and 0.5 units, which is just kBrakingDistance, so
    // he halts about at the target. The min keeps the speed from crossing zero and turning him
    // back.
    speed -= Sign(speed) * std::min(Time::Delta() * kBraking, std::abs(speed));
  }
}
