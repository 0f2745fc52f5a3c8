/*
 * Looks for ways across polygon areas with obstacles in them. One test tries random shapes and
 * checks what must hold for any way found; the other uses a plain floor and a gate, where the
 * number of points on the way is known beforehand.
 */
#include "engine/base/random.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "support/world_test.h"

namespace {

using Navigation = WorldTest;

// The corners go round the center at even angles, each at its own distance from a third of the
// radius up to all of it, so the outline is ragged but does not cross itself.
Polygon RandomStar(Vec2 center, float radius, int corners) {
  Polygon star;
  for (int i = 0; i < corners; ++i) {
    star.push_back(center + Rotated({Random::Range(radius / 3, radius), 0},
                                    360.f * static_cast<float>(i) / static_cast<float>(corners)));
  }
  return star;
}

Vec2 RandomPoint(float reach) { return {Random::Range(-reach, reach), Random::Range(-reach, reach)}; }

}  // namespace

TEST_F(Navigation, PathsStayInsideRandomAreasWhileObstaclesSwitch) {
  int bentPaths = 0;
  for (int round = 0; round < 40; ++round) {
    World::Clear();
    const Ref<NavigationMap> map = World::Create("Floor")->Add<NavigationMap>();
    map->object->Add<PolygonCollider2D>()->points = RandomStar({}, 15, 14);
    std::vector<Ref<PathObstacle>> obstacles;
    for (int i = 0; i < 5; ++i)
      obstacles.emplace_back(World::Create("Rock")->Add<PathObstacle>())->outline = RandomStar(RandomPoint(8), 3, 5);

    for (int trip = 0; trip < 20; ++trip) {
      // The first trip has no obstacles; after that each is switched at random.
      for (const auto& obstacle : obstacles) obstacle->SetEnabled(trip > 0 && Random::Index(3) > 0);
      const Vec2 start = map->ClosestEdgePoint(RandomPoint(15)), goal = map->ClosestEdgePoint(RandomPoint(15));
      ASSERT_TRUE(map->IsWalkable(start));
      const std::vector<Vec2> path = map->FindPath(start, goal);
      // No way is accepted only where obstacles leave more than one outline; on a bare floor it
      // fails below.
      if (path.empty() && map->Outlines().size() > 1) continue;
      ASSERT_GE(path.size(), 2u);
      EXPECT_EQ(path.front(), start);
      EXPECT_EQ(path.back(), goal);
      for (std::size_t i = 1; i < path.size(); ++i) {
        for (float t = 0; t < 1; t += 0.02f) ASSERT_TRUE(map->HasLineOfSight(Lerp(path[i - 1], path[i], t), path[i]));
      }
      bentPaths += path.size() > 2;
    }
  }
  // Guards against a test that proves little: of 800 trips, enough must have gone round a corner.
  EXPECT_GT(bentPaths, 300);
}

TEST_F(Navigation, AnObstacleSplitsTheMapOnlyWhereAndWhileItIs) {
  Build(R"(
Floor: {NavigationMap: {}, PolygonCollider2D: {points: [[-9, -2], [9, -2], [9, 2], [-9, 2]]}}
Gate: {PathObstacle: {outline: [[-1, -3], [1, -3], [1, 3], [-1, 3]]}})");
  const auto cornersOfWay = [] { return NavigationMap::Current()->FindPath({-8, 0}, {8, 0}).size(); };
  const Ref<Object> gate = World::Get("Gate");
  // The gate reaches past the floor on both sides, from -3 to 3, and shuts it off.
  EXPECT_EQ(cornersOfWay(), 0u);
  gate->SetY(2);
  // Raised by 2, the gate begins at -1 and leaves a gap above the floor's edge at -2: start, two
  // corners, goal.
  EXPECT_EQ(cornersOfWay(), 4u);
  gate->SetActive(false);
  EXPECT_EQ(cornersOfWay(), 2u);
}
