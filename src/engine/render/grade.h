#pragma once

#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/world/object.h"

// All the image effects of a camera as one change of colour: `matrix` and `offset` first, then the power. The sprite
// shader applies it, which spares a pass over the whole screen.
struct Grade {
  // A matrix that scales every channel alike and adds the same share of the channels to each, as a change of
  // brightness, contrast and saturation is: `matrix` = `scale` times the identity, plus `shares` in every row.
  struct Even {
    float scale;
    Vec3 shares;
  };

  glm::mat3 matrix{1};
  Vec3 offset{};
  float exponent = 1;

  static Grade Of(Ref<Object> camera);
  // None where a turn of hue has mixed the channels unevenly. It costs a third of the sums of the whole matrix.
  std::optional<Even> AsEven() const;
  Color Applied(Color color) const;
  bool operator==(const Grade&) const = default;
};
