#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

// World units: x to the right, y up, z away from the camera. Angles are degrees, counter-clockwise.
// Unlike ours, glm's vectors start undefined: declare them with {}.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Polygon = std::vector<Vec2>;

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

struct Rect {
  Vec2 min{}, max{};

  static Rect Around(std::span<const Vec2> points);
  Vec2 Center() const { return (min + max) / 2.f; }
  Vec2 Size() const { return max - min; }
  Polygon Outline() const { return {min, {max.x, min.y}, max, {min.x, max.y}}; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

// A map of the picture plane: where the two axes and the origin go.
struct Affine {
  Vec2 x{1, 0}, y{0, 1}, origin{0, 0};

  // Scales, then turns, then moves.
  static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});
  Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
  Vec2 Point(Vec2 p) const { return Direction(p) + origin; }
  Polygon Points(Polygon polygon) const;
  // `inner` first, then this.
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), Point(inner.origin)}; }
  float Determinant() const { return x.x * y.y - x.y * y.x; }
  // A map that flattens the plane has no inverse; everything then goes to the origin.
  Affine Inverse() const;
  bool operator==(const Affine&) const = default;
};

// The smallest upright rectangle that holds the image of `rect`.
inline Rect Transformed(const Rect& rect, const Affine& map) {
  const Vec2 center = map.Point(rect.Center());
  const Vec2 half = (glm::abs(map.x) * rect.Size().x + glm::abs(map.y) * rect.Size().y) / 2.f;
  return {center - half, center + half};
}

constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
// 1 for zero.
constexpr float Sign(float value) { return value < 0 ? -1.f : 1.f; }

// `t` is held to 0..1.
template <class T>
constexpr T Lerp(T from, T to, float t) {
  return from + (to - from) * Clamp01(t);
}
// The turn from one angle to another the shortest way round, in -180..180.
float DeltaAngle(float from, float to);
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

// Zero gives zero.
template <class Vector>
Vector Normalized(Vector v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vector{};
}
Vec2 Rotated(Vec2 v, float degrees);
inline float AngleOf(Vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 ClosestPointOnSegment(Vec2 point, Vec2 from, Vec2 to);
bool PolygonContains(std::span<const Vec2> polygon, Vec2 point);
// Where the segment from-to crosses or touches the segment a-b, as a share of the first.
std::optional<float> SegmentCrossing(Vec2 from, Vec2 to, Vec2 a, Vec2 b);
Polygon CircleOutline(Vec2 center, float radius);

template <class Visit>
void ForEachEdge(std::span<const Vec2> polygon, Visit visit) {
  for (std::size_t i = 0; i < polygon.size(); ++i) visit(polygon[i], polygon[i + 1 < polygon.size() ? i + 1 : 0]);
}
