/*
 * Finds which enabled colliders lie under a world point and turns the answer into pointer steps on
 * their objects. Covers maps the point into the object's own space, so that each shape tests it in
 * local units from its centre. DispatchPointer takes the front hit of RayAt and remembers the
 * hovered and the pressed object from one call to the next.
 */
#include "engine/physics/pick_collider.h"

#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(PickCollider, Component) { FIELD(center); }
DESCRIBE(BoxCollider, PickCollider) { FIELD(size); }
DESCRIBE(SphereCollider, PickCollider) { FIELD(radius); }
DESCRIBE(CapsuleCollider, PickCollider) {
  FIELD(radius);
  FIELD(height);
  FIELD(angle);
}
DESCRIBE(OutlineCollider, PickCollider) { FIELD(points); }

namespace {

// From a capsule's middle to the centre of one of its caps.
Vec2 HalfSpine(const CapsuleCollider& capsule) {
  // With height 2 and radius 0.5 this is 0.5 long. A height below twice the radius gives 0, and
  // the capsule is then a circle.
  return Rotated({0, std::max(capsule.height / 2 - capsule.radius, 0.f)}, capsule.angle);
}

void Tell(Ref<Object> object, void (Component::*step)()) {
  if (object) object->Tell(step);
}

}  // namespace

bool PickCollider::Covers(Vec2 worldPoint) const {
  // An object scaled to nothing along an axis has no inverse map, so it is never hit.
  const Affine& toWorld = object->ToWorld();
  return toWorld.Determinant() != 0 && CoversLocal(toWorld.Inverse().Point(worldPoint) - center);
}

Polygon PickCollider::WorldOutline() const { return (object->ToWorld() * Affine::From(center)).Points(Outline()); }

void PickCollider::OnEnable() { LiveSet<PickCollider>::Join(this); }
void PickCollider::OnDisable() { LiveSet<PickCollider>::Leave(this); }

bool BoxCollider::CoversLocal(Vec2 fromCenter) const { return Rect{-size / 2.f, size / 2.f}.Contains(fromCenter); }
Polygon BoxCollider::Outline() const { return Rect{-size / 2.f, size / 2.f}.Outline(); }

bool SphereCollider::CoversLocal(Vec2 fromCenter) const { return glm::length(fromCenter) <= radius; }
Polygon SphereCollider::Outline() const { return CircleOutline({}, radius); }

bool CapsuleCollider::CoversLocal(Vec2 fromCenter) const {
  return glm::distance(fromCenter, ClosestPointOnSegment(fromCenter, -HalfSpine(*this), HalfSpine(*this))) <= radius;
}

Polygon CapsuleCollider::Outline() const {
  Polygon outline = CircleOutline({}, radius);
  // Each point moves with the cap on its side: at the default sizes (0, 0.5) goes to (0, 1), the
  // upper tip.
  for (Vec2& point : outline) point += HalfSpine(*this) * Sign(glm::dot(point, HalfSpine(*this)));
  return outline;
}

std::vector<Ref<PickCollider>> Picking::RayAt(Vec2 worldPoint) {
  std::vector<Ref<PickCollider>> hits;
  for (PickCollider* collider : LiveSet<PickCollider>::All()) {
    if (collider->Covers(worldPoint)) hits.emplace_back(collider);
  }
  std::ranges::stable_sort(hits, {}, [](const Ref<PickCollider>& hit) { return hit->object->Position().z; });
  return hits;
}

void Picking::DispatchPointer(std::optional<Vec2> worldPoint, bool held) {
  static Ref<Object> hovered, pressed;
  static bool wasHeld = false;

  const std::vector<Ref<PickCollider>> hits = worldPoint ? RayAt(*worldPoint) : std::vector<Ref<PickCollider>>();
  const Ref<Object> under = hits.empty() ? nullptr : hits.front()->object;
  if (under != hovered) {
    Tell(std::exchange(hovered, under), &Component::OnPointerExit);
    Tell(under, &Component::OnPointerEnter);
  }
  Tell(under, &Component::OnPointerOver);

  if (held && !wasHeld) {
    pressed = under;
    Tell(pressed, &Component::OnPointerDown);
  } else if (held) {
    // Drags stay with the object that the press began on, even when the pointer has left it. A
    // press begun over nothing tells nobody.
    Tell(pressed, &Component::OnPointerDrag);
  } else {
    // Emptying `pressed` lets the up step run once for a press, though this branch runs on every
    // call without one.
    Tell(std::exchange(pressed, nullptr), &Component::OnPointerUp);
  }
  wasHeld = held;
}
