#pragma once

#include "core/player/move_component.h"

// The head inside the dead fish, a skeleton under his "Mesh" that his body names (`fishSkeleton`).
class MoveSwimComponent : public AMoveComponent {
 public:
  void UpdateMove() override;
  void UpdateAnalog() override;
  Ref<AnimationsFramework> GetActiveAnimation() const override;
  void EventDeath() override;

 private:
  void TakeBody() override;
  void SetOff(const WalkOptions& options) override;
  bool AcceptsWalks() const override;
  void ComeToRest(bool animated) const;
  Sequence SwimSoundPlayAndObserveSequenceCoroutin();

  SequenceHandle swimSound_;
};
