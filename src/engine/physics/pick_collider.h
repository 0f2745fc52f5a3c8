#pragma once

#include <vector>

#include "engine/world/object.h"

// A shape that the pointer can hit, at the depth of its object. The view is orthographic, so only its outline in the
// picture plane counts. Sizes are local.
class PickCollider : public Component {
 public:
  Vec2 center{};

  bool Covers(Vec2 worldPoint) const;
  Polygon WorldOutline() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  virtual bool CoversLocal(Vec2 fromCenter) const = 0;
  virtual Polygon Outline() const = 0;
};

class BoxCollider : public PickCollider {
 public:
  Vec2 size{1, 1};

 private:
  bool CoversLocal(Vec2 fromCenter) const override;
  Polygon Outline() const override;
};

class SphereCollider : public PickCollider {
 public:
  float radius = 0.5f;

 private:
  bool CoversLocal(Vec2 fromCenter) const override;
  Polygon Outline() const override;
};

class CapsuleCollider : public PickCollider {
 public:
  float radius = 0.5f;
  float height = 2;  // from tip to tip
  float angle = 0;   // 0 is upright

 private:
  bool CoversLocal(Vec2 fromCenter) const override;
  Polygon Outline() const override;
};

// It need not be convex.
class OutlineCollider : public PickCollider {
 public:
  Polygon points;  // from `center`

 private:
  bool CoversLocal(Vec2 fromCenter) const override { return PolygonContains(points, fromCenter); }
  Polygon Outline() const override { return points; }
};

namespace Picking {

// Every active and enabled collider on the ray through a world point, nearest first; of equal depth, in the order they
// were enabled.
std::vector<Ref<PickCollider>> RayAt(Vec2 worldPoint);

// Runs the pointer steps of the components beside the nearest collider. Once a frame; no point means no pointer.
void DispatchPointer(std::optional<Vec2> worldPoint, bool held);

}  // namespace Picking
