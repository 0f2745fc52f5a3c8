#pragma once

#include "core/items/item.h"

// Something in the drawer that lies in the beetle's way. Every tap puts it into its other pose.
class DrawerObstacle : public AItem {
 public:
  // The beetle can pass.
  bool open = false;

  void RegisterItem() override;
  void OnDeserialized() override { Settle(open); }

 protected:
  DrawerObstacle() = default;

  void SetState(bool wayOpen);
  // Takes the pose in which it starts or is restored.
  virtual void Settle(bool wayOpen) { SetState(wayOpen); }
  // Plays the animation and switches the tap shapes that go with `open`.
  virtual void TakePose() = 0;

 private:
  Sequence Toggle();
};
