#pragma once

#include "engine/world/component.h"

// The hour hand of a clock that shows the player's own time. Draw it pointing at twelve; it jumps from hour to hour.
// Its hour is the house's: the clocks of other levels strike by it.
class mono_1_01_ClockH : public Component {
 public:
  // 1 to 12. It is 0 until a hand has run, changes only while one does, and outlives the level.
  static inline float hour = 0;

  static void UpdateHour();

  void OnStart() override { UpdateHour(); }
  void OnFrame() override;
};
