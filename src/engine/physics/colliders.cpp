#include "engine/physics/physics.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(Collider2D, Component) {
  STORED(offset);
  STORED(isTrigger);
  STORED(friction);
  STORED(bounce);
}
DESCRIBE(CircleCollider2D, Collider2D) { STORED(radius); }
DESCRIBE(BoxCollider2D, Collider2D) { STORED(size); }
DESCRIBE(PolygonCollider2D, Collider2D) { FIELD(points); }
DESCRIBE(RimCollider2D, Collider2D) { FIELD(points); }

Polygon Collider2D::WorldOutline() const { return (object->ToWorld() * Affine::From(offset)).Points(Outline()); }

void Collider2D::OnEnable() { LiveSet<Collider2D>::Join(this); }

void Collider2D::OnDisable() {
  LiveSet<Collider2D>::Leave(this);
  Physics::Detach(*this);
}

Polygon CircleCollider2D::Outline() const { return CircleOutline({}, radius); }
Polygon BoxCollider2D::Outline() const { return Rect{-size / 2.f, size / 2.f}.Outline(); }

// Rays need no simulation, so they always see a collider where it is now.
std::optional<RayHit2D> Physics::Ray(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  constexpr float kLongestRay = 10000;
  direction = Normalized(direction);
  length = std::min(length, kLongestRay);
  std::optional<RayHit2D> nearest;
  for (Collider2D* collider : LiveSet<Collider2D>::All()) {
    if (!(layers & MaskOf(collider->object->layer))) continue;
    const Polygon outline = collider->WorldOutline();
    if (!collider->IsHollow() && PolygonContains(outline, origin)) return RayHit2D{collider, origin, -direction, 0};
    ForEachEdge(outline, [&](Vec2 a, Vec2 b) {
      const std::optional<float> share = SegmentCrossing(origin, origin + direction * length, a, b);
      if (!share || (nearest && nearest->distance <= *share * length)) return;
      const Vec2 normal = Normalized(Vec2(a.y - b.y, b.x - a.x));
      nearest = {collider, origin + direction * *share * length, normal * -Sign(glm::dot(normal, direction)),
                 *share * length};
    });
  }
  return nearest;
}
