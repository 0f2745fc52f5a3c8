#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

// How deep the shadow is around one point, 0..255: a row for each ring outwards to the radius, a column for each
// direction counter-clockwise from the right.
//
// A shadow starts at its caster's far side, so the caster itself stays lit. It is soft at the sides, fades towards
// the radius, and thins out as the point comes up to the caster, which casts none from inside.
struct ShadowMap {
  static constexpr int kDirections = 512;
  static constexpr int kRings = 32;

  // Empty when nothing casts a shadow there.
  static std::vector<std::uint8_t> Cast(Vec2 origin, float radius, std::span<const Polygon> casters);
};
