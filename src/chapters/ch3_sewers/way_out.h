#pragma once

#include "chapters/chapter.h"

// A way on out of a sewer, which he swims into or points at. A hover sends him there, again each second, and takes
// it once he is within reach; his arrival takes it too. It is taken once: the swim that a hover or a tap ordered
// arrives after the hover has taken it.
class SewerWayOut : public AItem {
 public:
  float overTime = 0;

  void RegisterItem() override;

 protected:
  // Near enough for a hover to take it.
  virtual bool WithinHoverReach() const;
  // What leaving does, with the input locked; it ends by going on to the next level.
  virtual Sequence ExitSequence() = 0;
  // Taken once.
  void OnTarget();

 private:
  void OnOver();

  bool leaving = false;
};
