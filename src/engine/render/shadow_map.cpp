/*
 * Casts the shadows around one point into a polar map. Each caster within the radius is reduced to
 * the distance of its far side in every direction, and from that each ring gets its depth. The
 * rings are then blurred across the directions, faded towards the radius and stored as bytes.
 */
#include "engine/render/shadow_map.h"

#include <limits>

namespace {

constexpr int kDirections = ShadowMap::kDirections;
constexpr int kRings = ShadowMap::kRings;
// In world units: how near a caster must be for its shadow to thin out, and how far behind it the shadow is full.
constexpr float kThinningDistance = 1;
constexpr float kOnset = 0.6f;
constexpr int kBlurReach = 5;

using Ring = std::array<float, kDirections>;

// The mask wraps negative numbers too, -1 to 511, but works only while kDirections is a power of
// two.
int Wrapped(int direction) { return direction & (kDirections - 1); }

Vec2 Heading(int direction) {
  static const auto kHeadings = [] {
    std::array<Vec2, kDirections> headings{};
    for (int i = 0; i < kDirections; ++i)
      headings[i] = Rotated({1, 0}, (static_cast<float>(i) + 0.5f) * 360 / kDirections);
    return headings;
  }();
  return kHeadings[Wrapped(direction)];
}

float DistanceTo(const Polygon& outline, Vec2 point) {
  if (PolygonContains(outline, point)) return 0;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 closest = ClosestPointOnSegment(point, outline[i], outline[(i + 1) % outline.size()]);
    nearest = std::min(nearest, glm::distance(point, closest));
  }
  return nearest;
}

// The distance to the outline's far side in each direction; 0 where the ray misses it.
Ring FarSide(const Polygon& outline, Vec2 origin) {
  Ring distances{};
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vec2 from = outline[i] - origin, to = outline[(i + 1) % outline.size()] - origin;
    // Puts the edge's ends in counter-clockwise order, so that the loop below runs upwards and the
    // cross products are not negative.
    if (Cross(from, to) < 0) std::swap(from, to);
    const float start = AngleOf(from), end = start + DeltaAngle(start, AngleOf(to));
    // The first direction whose middle is at or past the angle. An edge from 10 to 12 degrees
    // covers directions 14 to 16, and the next edge starts at 17, so a shared corner is neither
    // skipped nor counted twice.
    const auto firstAfter = [](float angle) { return static_cast<int>(std::ceil(angle * kDirections / 360 - 0.5f)); };
    for (int direction = firstAfter(start), last = firstAfter(end); direction < last; ++direction) {
      const float slant = Cross(Heading(direction), to - from);
      float& distance = distances[Wrapped(direction)];
      // Where the ray meets the edge's line. A slant near zero means that the ray runs along the
      // edge, and the division would blow up. The largest distance wins, which is the far side.
      if (slant > 1e-6f) distance = std::max(distance, Cross(from, to) / slant);
    }
  }
  return distances;
}

Ring Blurred(const Ring& ring) {
  Ring blurred{};
  float sum = 0;
  for (int i = -kBlurReach; i <= kBlurReach; ++i) sum += ring[Wrapped(i)];
  for (int i = 0; i < kDirections; ++i) {
    blurred[i] = sum / (2 * kBlurReach + 1);
    // Slides the window of 11 directions on by one: the next enters, the last leaves.
    sum += ring[Wrapped(i + kBlurReach + 1)] - ring[Wrapped(i - kBlurReach)];
  }
  return blurred;
}

float ShareOfRadius(int ring) { return static_cast<float>(ring) / (kRings - 1); }

}  // namespace

std::vector<std::uint8_t> ShadowMap::Cast(Vec2 origin, float radius, std::span<const Polygon> casters) {
  std::vector<Ring> rings;
  for (const Polygon& outline : casters) {
    const float distance = DistanceTo(outline, origin);
    if (distance <= 0 || distance >= radius) continue;

    // Done only once a caster counts, so that without one the map comes out empty.
    rings.resize(kRings);
    const float strength = Clamp01(distance / kThinningDistance);
    const Ring farSide = FarSide(outline, origin);
    for (int direction = 0; direction < kDirections; ++direction) {
      if (farSide[direction] == 0) continue;
      for (int ring = 0; ring < kRings; ++ring) {
        // With a radius of 6.2, ring 20 lies at 4; behind a far side at 3.7 the depth is 0.3 /
        // 0.6, half the strength.
        const float depth = strength * Clamp01((ShareOfRadius(ring) * radius - farSide[direction]) / kOnset);
        // Overlapping shadows take the deeper one and do not add up.
        rings[ring][direction] = std::max(rings[ring][direction], depth);
      }
    }
  }

  std::vector<std::uint8_t> map(rings.size() * kDirections);
  for (int ring = 0; ring < std::ssize(rings); ++ring) {
    // Full up to three quarters of the radius, then falling evenly to 0 at the last ring.
    const float full = 255 * Clamp01((1 - ShareOfRadius(ring)) * 4);
    std::ranges::transform(Blurred(Blurred(rings[ring])), &map[ring * kDirections],
                           [&](float depth) { return static_cast<std::uint8_t>(full * Clamp01(depth)); });
  }
  return map;
}
