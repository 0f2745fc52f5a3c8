#pragma once

#include "core/player/move_component.h"

// The winged dog: always flapping, and tilted while he travels.
class MoveFlyComponent : public AMoveComponent {
 public:
  // He is a second character beside the protagonist, and the pad's second stick steers him.
  bool flying502 = false;

  void UpdateMove() override;
  void UpdateAnalog() override;
  void EventDeath() override;

 private:
  void TakeBody() override;
  void SetOff(const WalkOptions& options) override;
  bool AcceptsWalks() const override;
  void UpdateTilt();

  float startX_ = 0;
  float tilt_ = 0;  // radians
  bool movingOld = false;
};
