/*
 * Answers questions about walking from an area made of the floor colliders below the map's object
 * and all enabled obstacles. Each query goes through UpToDateArea, which rebuilds the area if a
 * floor or obstacle has moved, changed shape, come or gone. Maps and obstacles are in a live set
 * while enabled, which is how Current and the rebuild find them.
 */
#include "engine/navigation/navigation_map.h"

#include "engine/navigation/walkable_area.h"
#include "engine/physics/physics.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(PathObstacle, Component) { FIELD(outline); }
REGISTER(NavigationMap, Component);

void PathObstacle::OnEnable() { LiveSet<PathObstacle>::Join(this); }
void PathObstacle::OnDisable() { LiveSet<PathObstacle>::Leave(this); }

// What the area was made from: each outline as its component has it, and where that stood.
struct Piece {
  Affine place;
  Polygon outline;

  bool operator==(const Piece&) const = default;
};

// Keeps the walkable area together with the pieces it was built from, so that both are replaced in
// one assignment.
struct NavigationMap::Area : WalkableArea {
  std::vector<Piece> pieces;
};

NavigationMap::NavigationMap() : area_(std::make_unique<Area>()) {}
// Defined here, where Area is complete, because the unique_ptr must be able to delete it.
NavigationMap::~NavigationMap() = default;

void NavigationMap::OnEnable() { LiveSet<NavigationMap>::Join(this); }
void NavigationMap::OnDisable() { LiveSet<NavigationMap>::Leave(this); }

Ref<NavigationMap> NavigationMap::Current() {
  const std::vector<NavigationMap*>& maps = LiveSet<NavigationMap>::All();
  // With several maps enabled, the last one in the live set is used.
  return maps.empty() ? nullptr : maps.back();
}

// Asked many times a frame by a swarm, so it compares what the area is made of before it transforms anything.
const NavigationMap::Area& NavigationMap::UpToDateArea() {
  const std::vector<Ref<PolygonCollider2D>> floors = object->GetAllBelow<PolygonCollider2D>();
  const std::vector<PathObstacle*>& obstacles = LiveSet<PathObstacle>::All();
  const auto floorAt = [](const PolygonCollider2D& floor) {
    // The offset is applied first, in the object's own space, so it turns and scales with the
    // object.
    return floor.object->ToWorld() * Affine::From(floor.offset);
  };
  const std::vector<Piece>& known = area_->pieces;
  // Comparing the counts first keeps the indexes below within `known`. A difference in order also
  // counts as a change and causes a rebuild.
  bool same = known.size() == floors.size() + obstacles.size();
  for (std::size_t i = 0; same && i < floors.size(); ++i)
    same = known[i].place == floorAt(*floors[i]) && known[i].outline == floors[i]->points;
  for (std::size_t i = 0; same && i < obstacles.size(); ++i) {
    const Piece& piece = known[floors.size() + i];
    same = piece.place == obstacles[i]->object->ToWorld() && piece.outline == obstacles[i]->outline;
  }
  if (same) return *area_;

  // Floors must be added before obstacles, since the check above expects obstacle i at
  // `floors.size() + i`: with 2 floors, the first obstacle is piece 2. The pieces keep the
  // untransformed outlines, while the area is given them in world space.
  std::vector<Piece> pieces;
  std::vector<Polygon> floorOutlines, obstacleOutlines;
  for (const Ref<PolygonCollider2D>& floor : floors) {
    floorOutlines.push_back(floorAt(*floor).Points(floor->points));
    pieces.push_back({floorAt(*floor), floor->points});
  }
  for (const PathObstacle* obstacle : obstacles) {
    obstacleOutlines.push_back(obstacle->object->ToWorld().Points(obstacle->outline));
    pieces.push_back({obstacle->object->ToWorld(), obstacle->outline});
  }
  *area_ = {{floorOutlines, obstacleOutlines}, std::move(pieces)};
  return *area_;
}

bool NavigationMap::IsWalkable(Vec2 point) { return UpToDateArea().IsWalkable(point); }
Vec2 NavigationMap::ClosestEdgePoint(Vec2 point) { return UpToDateArea().ClosestEdgePoint(point); }
bool NavigationMap::HasLineOfSight(Vec2 from, Vec2 to) { return UpToDateArea().HasLineOfSight(from, to); }
std::vector<Vec2> NavigationMap::FindPath(Vec2 start, Vec2 goal) { return UpToDateArea().FindPath(start, goal); }
const std::vector<Polygon>& NavigationMap::Outlines() { return UpToDateArea().Outlines(); }

void NavigationMap::MakeSolid() {
  const Affine toLocal = object->ToWorld().Inverse();
  // The outlines are in world space, so each is brought into this object's own space first. The
  // loop asks for them only once, so adding colliders does not start a rebuild halfway through.
  for (const Polygon& outline : Outlines()) object->Add<RimCollider2D>()->points = toLocal.Points(outline);
}
