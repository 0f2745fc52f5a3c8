#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

// A rectangle of texels, y down; `right` and `bottom` lie just outside.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;

  static Box Covering(Rect pixels, float scale);
  Rect InPixels(float scale) const { return {Vec2(left, top) / scale, Vec2(right, bottom) / scale}; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Box Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  Box Moved(int x, int y) const { return {left + x, top + y, right + x, bottom + y}; }
  Box Within(Box other) const;
  Box With(Box other) const;
};

// Red, green, blue and alpha, premultiplied.
using Texel = glm::vec<4, std::uint8_t>;

// A picture that knows where it lies; all around it is transparent.
struct Raster {
  Box box;
  std::vector<Texel> texels;

  Raster() = default;
  explicit Raster(Box area) : box(area), texels(static_cast<std::size_t>(area.Width()) * area.Height(), Texel(0)) {}

  Texel& At(int x, int y) { return texels[IndexOf(x, y)]; }
  Texel Get(int x, int y) const { return box.Contains(x, y) ? texels[IndexOf(x, y)] : Texel(0); }
  std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(y - box.top) * box.Width() + x - box.left; }

  // The smallest box around all that shows inside `area`.
  Box Ink(Box area) const;
  bool IsOpaque(Box area) const;
  Raster Cropped(Box area) const;
  // Grows to hold `upper`.
  void Paint(const Raster& upper);
};

inline Texel Over(Texel upper, Texel lower) {
  if (upper.a == 255) return upper;
  return Texel(glm::ivec4(upper) + (glm::ivec4(lower) * (255 - upper.a) + 127) / 255);
}

// `content` is what stands inside an <svg>. Both throw std::runtime_error for what cannot be drawn.
// Around all that is painted, in SVG pixels; clipping and filters do not count.
std::optional<Rect> MeasureSvg(const std::string& content);
Raster RenderSvg(const std::string& content, Box area, float scale);
