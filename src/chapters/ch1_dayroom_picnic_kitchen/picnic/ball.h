#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/hollows.h"

// He throws it for the dog three times: the bird takes it, the well swallows it, and at last nothing is in the way.
class item_1_04F_Ball : public RollingItem {
 public:
  // Counts from the bird's last catch from its perch.
  int throwCount = 1;

  item_1_04F_Ball() : RollingItem("ball") {}

  void RegisterItem() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;

  // The meadow has faded in.
  void StartScene(bool withBall);
  // The bird carries it, which also ends a throw.
  void SetAttachToBird(bool attach) { attachToBird = attach; }

 private:
  struct Arc {
    float width, height, seconds;
    float endsAt = 1;
  };

  Sequence Take();
  Sequence ComeToRestInNest() override;
  void OnFallFromTheNest() override;

  void EventOnThrow();
  Sequence ThrowToBird();
  Sequence ThrowIntoWell();
  Sequence Fly(Arc arc);

  bool attachToBird = false;
};
