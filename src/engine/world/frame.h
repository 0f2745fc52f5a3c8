#pragma once

#include <functional>

// One sixtieth of a second of the game. The caller has fed the input before.
class Frame {
 public:
  // Nothing in the game depends on whether there is a `draw`.
  static void Run(const std::function<void()>& draw = {});

 private:
  static void RunPhysicsSteps();
};
