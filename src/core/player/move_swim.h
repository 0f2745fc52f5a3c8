#pragma once

#include "core/player/move_component.h"

// The head inside the dead fish, whose skeleton is "skel_3_01_glimkin_fish2" under his "Mesh".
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
