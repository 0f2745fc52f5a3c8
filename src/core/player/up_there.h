#pragma once

#include <functional>
#include <optional>

#include "core/input/input_lock.h"
#include "engine/world/sequence.h"

class Component;

// His being up on something that holds him or his head (a chandelier, a suit of armour), and his getting down from
// it. While he is up the stick does not walk him, though taps still do; a pull of the stick straight down gets him
// down, once for each pull, with input locked while that runs.
class UpThere {
 public:
  bool IsUp() const { return stickHold_.has_value(); }
  // Takes the stick; again while up does nothing.
  void GoUp();
  // Gives the stick back, whether he is still up there or not.
  void ComeDown() { stickHold_.reset(); }
  // For each frame (an item's onLogic): a fresh pull down while he is up, with input free and no getting down under
  // way, runs `getDown` on `host` with input locked. A pull that began while it could not act does not count.
  void GetDownByStick(Component& host, const std::function<Sequence()>& getDown);
  bool IsGettingDown() const { return gettingDown_.IsRunning(); }

 private:
  std::optional<InputLock> stickHold_;
  SequenceHandle gettingDown_;
  bool pulled_ = false;
};
