#pragma once

#include <glm/mat3x3.hpp>

#include "engine/world/object.h"

// All the image effects of a camera as one change of colour: `matrix` and `offset` first, then the power. The sprite
// shader applies it, which spares a pass over the whole screen.
struct Grade {
  glm::mat3 matrix{1};
  Vec3 offset{};
  float exponent = 1;

  static Grade Of(Ref<Object> camera);
  Color Applied(Color color) const;
  bool operator==(const Grade&) const = default;
};
