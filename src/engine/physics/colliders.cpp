/*
 * Works out where colliders lie in the world and casts rays against them. Outline and bounds are
 * cached together and refreshed on demand, so both accessors pass through the same check. Enabled
 * colliders are in a live set, which rays walk; leaving it also gives up what the physics built
 * for the collider.
 */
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

void Collider2D::UpdateWorldOutline() const {
  const Affine map = object->ToWorld() * Affine::From(offset);
  const std::span<const float> shape = ShapeValues();
  // The inputs are compared by value with those of the last rebuild, so a changed field or a moved
  // parent needs no notice.
  if (outlineKnown_ && map == outlineMap_ && std::ranges::equal(shape, outlineShape_)) return;
  outlineKnown_ = true;
  outlineMap_ = map;
  outlineShape_.assign(shape.begin(), shape.end());
  worldOutline_ = map.Points(Outline());
  worldBounds_ = worldOutline_.empty() ? Rect{} : Rect::Around(worldOutline_);
}

const Polygon& Collider2D::WorldOutline() const {
  UpdateWorldOutline();
  return worldOutline_;
}

const Rect& Collider2D::WorldBounds() const {
  UpdateWorldOutline();
  return worldBounds_;
}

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
  // An infinite length would make `end` NaN on an axis where the direction is 0.
  length = std::min(length, kLongestRay);
  std::optional<RayHit2D> nearest;
  // Bounds a little wider than the ray's, so that no rounding at their edge can tell otherwise than the outline would.
  constexpr float kSlack = 1e-3f;
  const Vec2 end = origin + direction * length;
  const Rect reach{glm::min(origin, end) - kSlack, glm::max(origin, end) + kSlack};
  for (Collider2D* collider : LiveSet<Collider2D>::All()) {
    if (!(layers & MaskOf(collider->object->layer))) continue;
    if (!collider->WorldBounds().Overlaps(reach)) continue;
    const Polygon& outline = collider->WorldOutline();
    // A ray that starts inside a solid shape ends there at distance 0, whatever was found before.
    if (!collider->IsHollow() && PolygonContains(outline, origin)) return RayHit2D{collider, origin, -direction, 0};
    ForEachEdge(outline, [&](Vec2 a, Vec2 b) {
      const std::optional<float> share = SegmentCrossing(origin, origin + direction * length, a, b);
      // The share is a fraction of the ray: 0.25 of a length of 8 is a hit at 2.
      if (!share || (nearest && nearest->distance <= *share * length)) return;
      const Vec2 normal = Normalized(Vec2(a.y - b.y, b.x - a.x));
      // Turned against the ray, whichever way the outline winds: a ray along (1, 0) on a normal of
      // (1, 0) reports (-1, 0).
      nearest = {collider, origin + direction * *share * length, normal * -Sign(glm::dot(normal, direction)),
                 *share * length};
    });
  }
  return nearest;
}
