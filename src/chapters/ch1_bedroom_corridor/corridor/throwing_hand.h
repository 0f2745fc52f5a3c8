#pragma once

#include "chapters/chapter.h"

// What all the hands share: they break through the floor, and can fling him back to the bedroom door.
class ThrowingHand : public AItem {
 public:
  // His size at the top of the arc, and as he lands.
  float maximumPointFlyScale = 1.5f;
  float endFlyScale = 1.34f;

 protected:
  ThrowingHand() = default;

  // Nothing for a hand that does not come out of the floor.
  void BreakFloor() const;
  // The hand's own puppet shows him until its event "release_glimkin".
  Sequence HoldAndThrow();
  // A throw is these three, one after another.
  Sequence FlyToRightDoor();
  static Sequence HitFloor();
  static Sequence GetUp();

 private:
  Vec2 RightDoorPosition() const;
};
