#pragma once

#include <vector>

#include "engine/base/math.h"

// The geometry of NavigationMap, whose operations these are: some polygons less some others.
class WalkableArea {
 public:
  WalkableArea() = default;
  WalkableArea(const std::vector<Polygon>& floors, const std::vector<Polygon>& obstacles);

  const std::vector<Polygon>& Outlines() const { return outlines_; }
  bool IsWalkable(Vec2 point) const;
  Vec2 ClosestEdgePoint(Vec2 point) const;
  bool HasLineOfSight(Vec2 from, Vec2 to) const;
  std::vector<Vec2> FindPath(Vec2 start, Vec2 goal) const;

 private:
  std::vector<Vec2> SearchAmongCorners(Vec2 start, Vec2 goal) const;
  bool CornersSeeEachOther(std::size_t one, std::size_t other) const;

  // The area, and the area shrunk twice. Paths turn at corners of the innermost and stay within the middle one, so
  // rounding can never put a walker outside.
  std::vector<Polygon> outlines_, fences_, lanes_;
  std::vector<Vec2> corners_;
  // Which corners see each other along a lane, worked out at the first search: the same for every search until the
  // area changes, and most of what a search would test. Row-major, corners_.size() squared.
  mutable std::vector<bool> cornerSight_;
};
