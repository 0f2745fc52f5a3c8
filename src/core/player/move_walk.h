#pragma once

#include "core/player/move_component.h"

// On foot along the walkable area, smaller the higher he stands on the screen.
class MoveWalkComponent : public AMoveComponent {
 public:
  // From y + `scallingOffsetY` to his size. A size of 2 or more is not applied.
  using ScalingMethodDelegate = std::function<float(float y)>;

  bool updatingScale = true;
  float scallingOffsetY = 0;
  ScalingMethodDelegate currentScallingMethod = DefaultScallingMethod;

  static float DefaultScallingMethod(float y) { return (y + 8) * -0.6f / 7 + 1.4f; }
  void RestoreScallingMethod() { currentScallingMethod = DefaultScallingMethod; }

  void UpdateMove() override;
  void UpdateAnalog() override;
  void UpdateScale() override;

 protected:
  void TakeBody() override;
  void SetOff(const WalkOptions& options) override;

  virtual void StartFootsteps() const { KeepMoveSoundPlaying(); }
  virtual void RestUnderPad() const;

 private:
  void StartWalkAnimation() const;
  void StandStill() const;
  bool ClimbByStick(Vec2 step);
};

// The spider body on the curved glass: it walks, turned along the curve, at one size and depth.
class MoveSpiderComponent : public MoveWalkComponent {
 public:
  float CalculateRotateAngle() const;
  void UpdateRotation() const;
  // Moves Globals::glimkin by `dir` times the way from his head to his feet: 2 or -2 turns him over about the head.
  static void MoveRelativeToPivot(float dir);

  void UpdateMove() override;
  void UpdateScale() override {}

 private:
  void TakeBody() override;
  void StartFootsteps() const override { PlayMoveSound(); }
  void RestUnderPad() const override {}
};
