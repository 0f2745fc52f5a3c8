#pragma once

#include "engine/world/object.h"

// Crosses a span of the world again and again while it is enabled. Before each crossing it waits for the interval and
// then for the delay.
class Cloud : public Component {
 public:
  float speed = 0;  // negative is to the left
  float leftSide = -1;
  float rightSide = 1;
  float delay = 0;
  float intervalTimeBetweenRestart = 0;
  // Counts from the end of the interval.
  float time = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  void RestartAt(float x);

  float intervalTime = 0;
  Vec3 position{};
};
