/*
 * Works out bounds, affine maps, angles and tests on segments and polygons in the plane. The
 * functions share no state; the one lasting value is a table of circle directions, built on first
 * use. Input such as an empty point list, a flattening map or a segment of no length is caught
 * before it can cause a bad read or a division by zero.
 */
#include "engine/base/math.h"

#include <array>

Rect Rect::Around(std::span<const Vec2> points) {
  if (points.empty()) return {};
  Rect bounds{points[0], points[0]};
  for (const Vec2 point : points) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  return bounds;
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const Vec2 right = Rotated({1, 0}, degrees);
  return {right * scale.x, Vec2(-right.y, right.x) * scale.y, position};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
  Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant};
  // The inverse must undo the move as well: its axes are applied to the old origin and the result
  // negated. The axes have to be set first, because Direction uses them.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Polygon Affine::Points(Polygon polygon) const {
  for (Vec2& point : polygon) point = Point(point);
  return polygon;
}

// The remainder is taken from the nearest multiple of 360, so from 350 to 10 is -340, which
// becomes 20.
float DeltaAngle(float from, float to) { return std::remainder(to - from, 360.f); }

Vec2 Rotated(Vec2 v, float degrees) {
  const float cos = std::cos(glm::radians(degrees));
  const float sin = std::sin(glm::radians(degrees));
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Vec2 ClosestPointOnSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 along = to - from;
  const float lengthSquared = glm::dot(along, along);
  // Lerp clamps the share, so a point beyond either end gets that end.
  return lengthSquared == 0 ? from : Lerp(from, to, glm::dot(point - from, along) / lengthSquared);
}

std::optional<float> SegmentCrossing(Vec2 from, Vec2 to, Vec2 a, Vec2 b) {
  const float denominator = Cross(to - from, b - a);
  // Parallel segments give no crossing, even when they overlap.
  if (denominator == 0) return std::nullopt;
  const float onFirst = Cross(a - from, b - a) / denominator;
  const float onSecond = Cross(a - from, to - from) / denominator;
  if (onFirst < 0 || onFirst > 1 || onSecond < 0 || onSecond > 1) return std::nullopt;
  return onFirst;
}

bool PolygonContains(std::span<const Vec2> polygon, Vec2 point) {
  bool inside = false;
  ForEachEdge(polygon, [&](Vec2 a, Vec2 b) {
    // Counts the edges that a ray to the right of the point would cross; an odd number means
    // inside. Comparing with > on both ends counts a corner shared by two edges properly and skips
    // level edges, whose height would divide by zero.
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
      inside = !inside;
  });
  return inside;
}

Polygon CircleOutline(Vec2 center, float radius) {
  constexpr int kCorners = 24;
  // The corners' directions, worked out once: a crowd of round triggers asks for its outlines every step.
  static const std::array<Vec2, kCorners> kDirections = [] {
    std::array<Vec2, kCorners> directions;
    for (int i = 0; i < kCorners; ++i) directions[i] = Rotated({1, 0}, 360.f * static_cast<float>(i) / kCorners);
    return directions;
  }();
  Polygon outline;
  outline.reserve(kCorners);
  for (const Vec2 direction : kDirections) outline.push_back(center + Vec2(radius * direction.x, radius * direction.y));
  return outline;
}
