/*
 * Builds a walkable region from floor and obstacle polygons with Clipper and answers point, sight
 * and path queries on it. The constructor works out the outlines, two shrunken copies of them and
 * the corners at which a path may bend. FindPath moves its ends inside the fences where needed,
 * runs A* among the corners and puts the true ends back. Sight between corners is worked out at
 * the first search that asks for it, then kept.
 */
#include "engine/navigation/walkable_area.h"

#include <limits>
#include <polyclipping/clipper.hpp>

namespace {

// Clipper counts in integers, so points are rounded to 1/10000 of a unit: 1.23456 becomes 12346
// and returns as 1.2346.
constexpr float kClipperUnits = 10000;
constexpr float kFenceInset = 0.02f;
// Must stay larger than kFenceInset: paths run along lanes and are tested against fences, and the
// 0.03 between them keeps a way along a lane from counting as a crossing.
constexpr float kLaneInset = 0.05f;
constexpr float kFar = std::numeric_limits<float>::infinity();

ClipperLib::Paths ToClipper(const std::vector<Polygon>& polygons) {
  ClipperLib::Paths paths;
  for (const Polygon& polygon : polygons) {
    ClipperLib::Path& path = paths.emplace_back();
    for (const Vec2 point : polygon)
      path.emplace_back(std::lround(point.x * kClipperUnits), std::lround(point.y * kClipperUnits));
    // The non-zero rule adds up windings. Two overlapping floors wound opposite ways would cancel
    // to 0 and leave a hole where they overlap.
    if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
  }
  return paths;
}

std::vector<Polygon> FromClipper(const ClipperLib::Paths& paths) {
  std::vector<Polygon> polygons;
  for (const ClipperLib::Path& path : paths) {
    Polygon& polygon = polygons.emplace_back();
    for (const ClipperLib::IntPoint& point : path) polygon.push_back(Vec2(point.X, point.Y) / kClipperUnits);
  }
  return polygons;
}

// A negative offset moves outer edges in and widens holes. What is narrower than twice the inset
// vanishes, so a passage 0.08 wide is missing from the lanes, and the result may be empty.
std::vector<Polygon> Shrunk(const ClipperLib::Paths& paths, float inset) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths shrunk;
  offset.Execute(shrunk, -inset * kClipperUnits);
  return FromClipper(shrunk);
}

// Even-odd count: a point in a hole lies within the outer contour and the hole's, 2 in all, and is
// outside; one on an island in that hole counts 3 and is inside.
bool Encloses(const std::vector<Polygon>& contours, Vec2 point) {
  return std::ranges::count_if(contours, [&](const Polygon& contour) { return PolygonContains(contour, point); }) % 2 ==
         1;
}

bool Crosses(const std::vector<Polygon>& contours, Vec2 from, Vec2 to) {
  bool crosses = false;
  for (const Polygon& contour : contours) {
    ForEachEdge(contour, [&](Vec2 a, Vec2 b) { crosses = crosses || SegmentCrossing(from, to, a, b); });
  }
  return crosses;
}

}  // namespace

WalkableArea::WalkableArea(const std::vector<Polygon>& floors, const std::vector<Polygon>& obstacles) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ToClipper(floors), ClipperLib::ptSubject, true);
  clipper.AddPaths(ToClipper(obstacles), ClipperLib::ptClip, true);
  ClipperLib::Paths area;
  clipper.Execute(ClipperLib::ctDifference, area, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  outlines_ = FromClipper(area);
  fences_ = Shrunk(area, kFenceInset);
  lanes_ = Shrunk(area, kLaneInset);

  // The area lies to the left of every contour, so a shortest path bends only where one turns right.
  for (const Polygon& lane : lanes_) {
    Vec2 before = lane.back();
    ForEachEdge(lane, [&](Vec2 corner, Vec2 after) {
      // Going right (1, 0) and then down (0, -1) gives a cross product of -1, a right turn, and
      // the corner is kept; going up instead gives 1.
      if (Cross(corner - std::exchange(before, corner), after - corner) < 0) corners_.push_back(corner);
    });
  }
}

bool WalkableArea::IsWalkable(Vec2 point) const { return Encloses(outlines_, point); }

// Measures to the lanes rather than the outlines, which is what puts the result inside. Without
// lanes the point comes back unchanged.
Vec2 WalkableArea::ClosestEdgePoint(Vec2 point) const {
  Vec2 closest = point;
  float least = kFar;
  for (const Polygon& lane : lanes_) {
    ForEachEdge(lane, [&](Vec2 a, Vec2 b) {
      const Vec2 candidate = ClosestPointOnSegment(point, a, b);
      if (glm::distance(candidate, point) >= least) return;
      least = glm::distance(candidate, point);
      closest = candidate;
    });
  }
  return closest;
}

bool WalkableArea::HasLineOfSight(Vec2 from, Vec2 to) const {
  // Testing one end is enough: a line that starts inside and crosses no outline cannot end
  // outside.
  return IsWalkable(from) && !Crosses(outlines_, from, to);
}

std::vector<Vec2> WalkableArea::FindPath(Vec2 start, Vec2 goal) const {
  if (!IsWalkable(goal) || lanes_.empty()) return {};
  // An end between outline and fence, say 0.01 from a wall, would have a fence across its way to
  // the corners, so it is moved onto a lane.
  const auto withinFences = [&](Vec2 point) { return Encloses(fences_, point) ? point : ClosestEdgePoint(point); };
  std::vector<Vec2> path = SearchAmongCorners(withinFences(start), withinFences(goal));
  // Start and goal are separate nodes even where they coincide, so a path found has at least two
  // points and the indexing below holds.
  if (path.empty()) return path;

  // Where an end had to be moved in, the true end takes its place if that cuts no corner.
  if (path.back() != goal && !HasLineOfSight(path[path.size() - 2], goal)) path.push_back(goal);
  path.back() = goal;
  if (path.front() != start && !HasLineOfSight(start, path[1])) path.insert(path.begin(), start);
  path.front() = start;
  return path;
}

// A* on the visibility graph, whose edges are only tested when they would shorten a way.
std::vector<Vec2> WalkableArea::SearchAmongCorners(Vec2 start, Vec2 goal) const {
  struct Node {
    Vec2 point;
    float cost = kFar;
    const Node* from = nullptr;
    bool settled = false;
  };
  // The goal and the start come before the corners, which are nodes 2 onwards.
  constexpr std::size_t kFirstCorner = 2;
  std::vector<Node> nodes{{goal}, {start, 0}};
  // The list is complete before the search takes pointers into it; growing it later would leave
  // `from` dangling.
  for (const Vec2 corner : corners_) nodes.push_back({corner});
  const auto estimate = [&](const Node& node) {
    return node.settled ? kFar : node.cost + glm::distance(node.point, goal);
  };
  const auto sees = [&](std::size_t one, std::size_t other) {
    if (one >= kFirstCorner && other >= kFirstCorner)
      return CornersSeeEachOther(one - kFirstCorner, other - kFirstCorner);
    return !Crosses(fences_, nodes[one].point, nodes[other].point);
  };

  while (!nodes.front().settled) {
    Node& best = *std::ranges::min_element(nodes, {}, estimate);
    // What remains is settled or out of reach, as when the goal lies in a separate part of the
    // area.
    if (estimate(best) == kFar) return {};
    best.settled = true;
    const auto from = static_cast<std::size_t>(&best - nodes.data());
    for (std::size_t to = 0; to < nodes.size(); ++to) {
      Node& next = nodes[to];
      const float cost = best.cost + glm::distance(best.point, next.point);
      if (!next.settled && cost < next.cost && sees(from, to)) next = {next.point, cost, &best};
    }
  }
  std::vector<Vec2> path;
  for (const Node* node = &nodes.front(); node; node = node->from) path.push_back(node->point);
  std::ranges::reverse(path);
  return path;
}

bool WalkableArea::CornersSeeEachOther(std::size_t one, std::size_t other) const {
  const std::size_t count = corners_.size();
  // Both halves of the table are filled: with 4 corners, the pair 1 and 3 is found at 7 and at 13.
  if (cornerSight_.empty()) {
    cornerSight_.assign(count * count, false);
    for (std::size_t a = 0; a < count; ++a) {
      for (std::size_t b = a + 1; b < count; ++b)
        cornerSight_[a * count + b] = cornerSight_[b * count + a] = !Crosses(fences_, corners_[a], corners_[b]);
    }
  }
  return cornerSight_[one * count + other];
}
