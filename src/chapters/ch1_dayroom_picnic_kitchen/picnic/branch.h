#pragma once

#include "engine/world/object.h"

// The point that a branch bends towards. It sways in the wind, and springs to a new height when its load changes.
class tree_1_04F_Branch : public Component {
 public:
  enum class Bending { Springy, Immediate };

  float windScale = 1;

  // In world units; negative is down.
  void SetLoad(float load, Bending bending = Bending::Springy);

  void OnStart() override { startPosition = object->Position(); }
  void OnFrame() override;

 private:
  float actLoad = 0, destLoad = 0, startLoad = 0;
  Vec2 startPosition{};
  float time = 0;
  float progress = 1;
};
