#include "engine/navigation/navigation_map.h"

#include "engine/navigation/walkable_area.h"
#include "engine/physics/physics.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(PathObstacle, Component) { FIELD(outline); }
REGISTER(NavigationMap, Component);

void PathObstacle::OnEnable() { LiveSet<PathObstacle>::Join(this); }
void PathObstacle::OnDisable() { LiveSet<PathObstacle>::Leave(this); }

struct NavigationMap::Area : WalkableArea {
  std::vector<Polygon> floors, obstacles;
};

NavigationMap::NavigationMap() : area_(std::make_unique<Area>()) {}
NavigationMap::~NavigationMap() = default;

void NavigationMap::OnEnable() { LiveSet<NavigationMap>::Join(this); }
void NavigationMap::OnDisable() { LiveSet<NavigationMap>::Leave(this); }

Ref<NavigationMap> NavigationMap::Current() {
  const std::vector<NavigationMap*>& maps = LiveSet<NavigationMap>::All();
  return maps.empty() ? nullptr : maps.back();
}

const NavigationMap::Area& NavigationMap::UpToDateArea() {
  std::vector<Polygon> floors, obstacles;
  for (const Ref<PolygonCollider2D>& floor : object->GetAllBelow<PolygonCollider2D>())
    floors.push_back(floor->WorldOutline());
  for (const PathObstacle* obstacle : LiveSet<PathObstacle>::All())
    obstacles.push_back(obstacle->object->ToWorld().Points(obstacle->outline));
  if (floors != area_->floors || obstacles != area_->obstacles) *area_ = {{floors, obstacles}, floors, obstacles};
  return *area_;
}

bool NavigationMap::IsWalkable(Vec2 point) { return UpToDateArea().IsWalkable(point); }
Vec2 NavigationMap::ClosestEdgePoint(Vec2 point) { return UpToDateArea().ClosestEdgePoint(point); }
bool NavigationMap::HasLineOfSight(Vec2 from, Vec2 to) { return UpToDateArea().HasLineOfSight(from, to); }
std::vector<Vec2> NavigationMap::FindPath(Vec2 start, Vec2 goal) { return UpToDateArea().FindPath(start, goal); }
const std::vector<Polygon>& NavigationMap::Outlines() { return UpToDateArea().Outlines(); }

void NavigationMap::MakeSolid() {
  const Affine toLocal = object->ToWorld().Inverse();
  for (const Polygon& outline : Outlines()) object->Add<RimCollider2D>()->points = toLocal.Points(outline);
}
