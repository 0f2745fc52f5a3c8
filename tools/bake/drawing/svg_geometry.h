#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "engine/assets/drawing.h"
#include "engine/base/math.h"

// The numbers of SVG. All is in SVG pixels, y down. What is malformed throws std::invalid_argument.

inline constexpr float kPixelsPerUnit = 100;
inline Vec2 ToWorld(Vec2 pixels) { return Vec2(pixels.x, -pixels.y) / kPixelsPerUnit; }
inline Rect ToWorld(Rect pixels) {
  return {ToWorld(Vec2(pixels.min.x, pixels.max.y)), ToWorld(Vec2(pixels.max.x, pixels.min.y))};
}

std::vector<float> ParseNumbers(std::string_view text);
std::vector<float> ParseNumbers(std::string_view text, std::size_t count);
Affine ParseTransform(std::string_view text);
// From the element's own coordinates to the drawing's.
Affine PlacementOf(pugi::xml_node element);

struct FlatPath {
  Polygon points;  // curves become a few straight pieces
  int strokes = 0;
  bool closed = false;
};
FlatPath ParsePath(std::string_view data);

// The kind, points and centre of a basic shape or path, in world units.
Drawing::Shape ShapeOf(pugi::xml_node element);
