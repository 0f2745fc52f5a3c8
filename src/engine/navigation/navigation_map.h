#pragma once

#include <memory>
#include <vector>

#include "engine/world/object.h"

// Cuts its outline out of the walkable area while it is active and enabled, wherever its object is at the moment.
class PathObstacle : public Component {
 public:
  Polygon outline;  // local

  void OnEnable() override;
  void OnDisable() override;
};

// The walkable area: the PolygonCollider2D outlines on its object and that object's children (switched on or not),
// less the obstacles, which may split it. All points are in the world.
class NavigationMap : public Component {
 public:
  NavigationMap();
  ~NavigationMap() override;

  // The one enabled last; a level may have none.
  static Ref<NavigationMap> Current();

  bool IsWalkable(Vec2 point);
  // The nearest point of the area's edge, a hair inside so that it is walkable itself.
  Vec2 ClosestEdgePoint(Vec2 point);
  bool HasLineOfSight(Vec2 from, Vec2 to);
  // The shortest way, from `start` to `goal` inclusive; empty when there is none. A start just outside the area first
  // steps into it.
  std::vector<Vec2> FindPath(Vec2 start, Vec2 goal);
  // The edges of the area and of its holes.
  const std::vector<Polygon>& Outlines();
  // From now on those edges, as they are now, stop rigid bodies.
  void MakeSolid();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Area;
  const Area& UpToDateArea();

  std::unique_ptr<Area> area_;
};
