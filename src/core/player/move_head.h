#pragma once

#include "core/player/move_component.h"

class Body2D;

// What the two modes of the lone head share: it is a rigid body, steered by a sequence and not by the agent.
class HeadMoveComponent : public AMoveComponent {
 public:
  Ref<AnimationsFramework> GetActiveAnimation() const override;
  void EventDeath() override;
  void FlipX(int /*facing*/) override {}

 protected:
  void SetOff(const WalkOptions& options) override;
  // Runs once a physics step while `moving`. A new target in between is simply taken up.
  virtual Sequence Travel() = 0;
  // Called as the mode takes the body: at a restore he keeps none of the motion that the checkpoint holds.
  void ComeToRestIfRestored();

  Ref<Body2D> rigidbody2D;

 private:
  SequenceHandle moveCoroutine;
};

// The head turns, and friction rolls it along the floor.
class MoveRollComponent : public HeadMoveComponent {
 public:
  // Going up or down faster than this, the head is in the air.
  static constexpr float kFallingSpeed = 1.2f;

  // Degrees a second; it turns at half of this.
  float rollSpeed = 325;
  // The turning speed for the next physics step alone, counter-clockwise.
  float moveRotation = 0;
  // The body's gravity scale when the mode took it.
  float gravityOrginal = 0.5f;

  void UpdateMove() override;
  void UpdateAnalog() override;

 private:
  void TakeBody() override;
  void SetOff(const WalkOptions& options) override;
  Sequence Travel() override;
  bool HasPassedTarget() const;

  float startX_ = 0;
};

// The head hovers on its jet above the colliders of layer 9, and flies level towards a tap.
class MoveVomitComponent : public HeadMoveComponent {
 public:
  // Where the jet meets the ground; zero until it has.
  Vec2 hitPoint{};
  float distanceToGround = 0;

  void UpdateMove() override;
  void UpdateAnalog() override {}

 private:
  void TakeBody() override;
  Sequence Travel() override;
  void Hover();
  void Steer();

  bool secondStage = false;
};
