/*
 * Turns drawn shapes, groups and point lists into colliders, walkable areas, obstacles and paths.
 * LocalShape brings the outline into the coordinates of the builder's object, and the Add
 * functions then choose a component by the number of points, the kind and the direction of the
 * sides. The shorthands at the end apply this to the ids in the data. The conversion uses the
 * object's transform at that moment, so moving the object later carries the result along.
 */
#include "engine/assets/room.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "engine/physics/pick_collider.h"
#include "engine/tween/path.h"

namespace {

using Kind = Drawing::Shape::Kind;

constexpr float kTolerance = 0.01f;
// Half of the least that a finger can hit.
constexpr float kLineRadius = 0.6f;

// In the coordinates of the builder's object. A group counts as the box around it, a list of points as a polygon.
Drawing::Shape LocalShape(ObjectBuilder builder, const DataNode& id) {
  Drawing::Shape shape;
  // Groups are looked up first, so a group wins over a shape with the same id.
  const Drawing::Group* group = id.IsScalar() ? builder.GetRoom(id).drawing->FindGroup(id.Text()) : nullptr;
  if (group) {
    // Read from right to left: from the room to the world, then into the object. With the room at
    // x = 10 and the object at x = 12, a group's x of 3 becomes 1.
    const Affine toLocal = builder.object->ToWorld().Inverse() * builder.GetRoom(id).origin->ToWorld();
    shape = {.kind = Kind::Box, .points = toLocal.Points(group->bounds.Outline())};
  } else {
    if (id.IsScalar()) shape = builder.Shape(id);
    shape.points = builder.LocalOutline(id);
  }
  // Later code reads points[0] and points[1] without asking, and relies on this check.
  if (shape.points.size() < 2) id.Fail("a shape needs at least two points");
  // The middle of the box around the points, not their average: (0,0), (4,0), (0,2) give (2,1).
  shape.center = Rect::Around(shape.points).Center();
  return shape;
}

Polygon LocalArea(ObjectBuilder builder, const DataNode& id) {
  Polygon outline = LocalShape(builder, id).points;
  // A straight line passes LocalShape with its two points but encloses nothing.
  if (outline.size() < 3) id.Fail("expected a shape with an area");
  return outline;
}

bool IsUprightBox(const Drawing::Shape& shape) {
  // A side along an axis has one part near zero: (3, 0) passes, (3, 0.5) is tilted and does not.
  const Vec2 side = glm::abs(shape.points[1] - shape.points[0]);
  return shape.kind == Kind::Box && std::min(side.x, side.y) < kTolerance;
}

// From the centre of an ellipse to its farthest and to its nearest point.
struct Axes {
  Vec2 major{}, minor{};

  explicit Axes(const Drawing::Shape& ellipse) {
    const auto distance = [&](Vec2 point) { return glm::distance(point, ellipse.center); };
    // Both axes are picked from the outline's own points, so they are only as exact as those
    // points are dense.
    major = std::ranges::max(ellipse.points, {}, distance) - ellipse.center;
    minor = std::ranges::min(ellipse.points, {}, distance) - ellipse.center;
  }
  bool IsRound() const { return glm::length(major) - glm::length(minor) < kTolerance; }
};

Ref<PickCollider> AddCapsule(Ref<Object> object, Vec2 centerToTip, float radius) {
  const Ref<CapsuleCollider> capsule = object->Add<CapsuleCollider>();
  capsule->radius = radius;
  // The height runs from tip to tip, with the rounded ends included, so callers pass the distance
  // to the very tip.
  capsule->height = 2 * glm::length(centerToTip);
  capsule->angle = AngleOf(centerToTip) - 90;
  return capsule;
}

Ref<PickCollider> AddPickShape(Ref<Object> object, const Drawing::Shape& shape) {
  if (shape.points.size() == 2) {
    const Vec2 half = shape.points[1] - shape.center;
    // The radius is divided by the scale to keep its width in the world. A line of length 4 on an
    // object scaled by 2 gets radius 0.3 and height 2 * (2 + 0.3) = 4.6.
    const float radius = kLineRadius / std::abs(object->Scale().x);
    return AddCapsule(object, half + Normalized(half) * radius, radius);
  }
  if (shape.kind == Kind::Circle) {
    const Axes axes(shape);
    if (!axes.IsRound()) return AddCapsule(object, axes.major, glm::length(axes.minor));
    const Ref<SphereCollider> sphere = object->Add<SphereCollider>();
    sphere->radius = glm::length(axes.major);
    return sphere;
  }
  if (IsUprightBox(shape)) {
    const Ref<BoxCollider> box = object->Add<BoxCollider>();
    box->size = Rect::Around(shape.points).Size();
    return box;
  }
  const Ref<OutlineCollider> outline = object->Add<OutlineCollider>();
  // The points are made relative to the centre because AddPickCollider sets the collider's centre
  // afterwards; otherwise the offset would count twice.
  outline->points = Affine::From(-shape.center).Points(shape.points);
  return outline;
}

}  // namespace

Ref<PickCollider> AddPickCollider(ObjectBuilder builder, const DataNode& id) {
  const Drawing::Shape shape = LocalShape(builder, id);
  const Ref<PickCollider> collider = AddPickShape(builder.object, shape);
  collider->center = shape.center;
  return collider;
}

Ref<Collider2D> AddCollider2D(ObjectBuilder builder, const DataNode& id) {
  const Drawing::Shape shape = LocalShape(builder, id);
  // An ellipse that is not round falls through to the polygon here, whereas AddPickShape makes it
  // a capsule.
  if (shape.kind == Kind::Circle && Axes(shape).IsRound()) {
    const Ref<CircleCollider2D> circle = builder.object->Add<CircleCollider2D>();
    circle->offset = shape.center;
    circle->radius = glm::length(Axes(shape).major);
    return circle;
  }
  if (IsUprightBox(shape)) {
    const Ref<BoxCollider2D> box = builder.object->Add<BoxCollider2D>();
    box->offset = shape.center;
    box->size = Rect::Around(shape.points).Size();
    return box;
  }
  const Ref<PolygonCollider2D> polygon = builder.object->Add<PolygonCollider2D>();
  // These points keep their place in the object's coordinates, so no offset is set as it is for
  // the circle and the box.
  polygon->points = LocalArea(builder, id);
  return polygon;
}

void AddWalkableArea(ObjectBuilder builder, const DataNode& ids) {
  builder.object->FindOrAdd<NavigationMap>();
  for (const DataNode& id : ids.OneOrMany()) {
    const ObjectBuilder part = builder.Child(id.Text());
    const Ref<PolygonCollider2D> outline = part.object->FindOrAdd<PolygonCollider2D>();
    // Worked out for the child that holds the outline, not for the object with the map, since the
    // points are read in the child's coordinates.
    outline->points = LocalArea(part, id);
    // It stops neither bodies nor light.
    outline->SetEnabled(false);
  }
}

SHORTHAND(pick) {
  for (const DataNode& id : value.OneOrMany()) AddPickCollider(builder, id);
}

SHORTHAND(solid) {
  for (const DataNode& id : value.OneOrMany()) AddCollider2D(builder, id);
}

SHORTHAND(trigger) {
  for (const DataNode& id : value.OneOrMany()) AddCollider2D(builder, id)->isTrigger = true;
}

SHORTHAND(walkable) { AddWalkableArea(builder.Child("NavigationMap"), value); }

SHORTHAND(obstacle) {
  // Add rather than FindOrAdd, so each id gets an obstacle of its own on the same object.
  for (const DataNode& id : value.OneOrMany()) builder.object->Add<PathObstacle>()->outline = LocalArea(builder, id);
}

SHORTHAND(path) {
  Drawing::Shape shape = LocalShape(builder, value);
  // An outline does not repeat its first point, so a closed shape gets it added to lead the path
  // back: three corners become four points. Lines and lists of points stay open.
  if (value.IsScalar() && shape.kind != Kind::Line) shape.points.push_back(shape.points.front());
  builder.object->FindOrAdd<Path>()->points = std::move(shape.points);
}
