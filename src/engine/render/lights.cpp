/*
 * Describes the light components and keeps the enabled ones in live sets, which the lookups here
 * and the light map walk instead of searching the level. Each component joins its set when enabled
 * and leaves it when disabled. AmbientLight::At picks the one ambient colour for a point, and
 * ShadowCaster::AllOutlines gathers the shapes that block light.
 */
#include "engine/render/lights.h"

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(AmbientLight, Component) { FIELD(color); }

DESCRIBE(LightSprite, Component) {
  FIELD(material);
  FIELD(color);
  FIELD(lightOrigin);
  FIELD(radius);
  FIELD(halo);
}

DESCRIBE(VolumetricShadow, Component) { FIELD(radius); }

DESCRIBE(VolumetricLight, Component) {
  FIELD(material);
  FIELD(color);
  FIELD(tint);
  FIELD(halo);
  FIELD(radius);
  FIELD(shadow);
}

REGISTER(ShadowCaster, Component);

Color AmbientLight::At(Vec2 worldPoint) {
  Color color = kNight;
  const AmbientLight* nearest = nullptr;
  const auto distance = [&](const AmbientLight* light) {
    return glm::distance(worldPoint, Vec2(light->object->Position()) + light->area_->Center());
  };
  for (const AmbientLight* light : LiveSet<AmbientLight>::All()) {
    if (!light->area_) {
      // A light without an area is only the fallback; if there are several, the last one in the
      // set wins.
      color = light->color;
    } else if (light->area_->Contains(worldPoint - Vec2(light->object->Position()))) {
      // Where the areas of subrooms overlap, the one whose centre is closest to the point decides.
      if (!nearest || distance(light) < distance(nearest)) nearest = light;
    }
  }
  return nearest ? nearest->color : color;
}

void AmbientLight::OnCreate() {
  // Leaves the area unset, which At takes to mean the rest of the level.
  if (object->Children().empty()) return;

  // A subroom may be all puppets and have no sprite to measure.
  constexpr Vec2 kLeastReach{8, 6};
  Polygon corners{-kLeastReach, kLeastReach};
  // Bounds are kept relative to the object, so the area moves along with it. They are measured
  // once, so pictures that move later don't change it.
  const Vec2 origin = object->Position();
  for (const Ref<SpriteRenderer>& picture : object->GetAllBelow<SpriteRenderer>()) {
    const Rect bounds = picture->WorldBounds();
    corners.insert(corners.end(), {bounds.min - origin, bounds.max - origin});
  }
  area_ = Rect::Around(corners);
}

void AmbientLight::OnEnable() { LiveSet<AmbientLight>::Join(this); }

void AmbientLight::OnDisable() { LiveSet<AmbientLight>::Leave(this); }

void LightSprite::OnEnable() { LiveSet<LightSprite>::Join(this); }

void LightSprite::OnDisable() { LiveSet<LightSprite>::Leave(this); }

void VolumetricLight::OnCreate() {
  const std::vector<Ref<VolumetricShadow>> below = object->GetAllBelow<VolumetricShadow>();
  // A shadow that was already set is kept.
  if (!shadow && !below.empty()) shadow = below.front();
}

void VolumetricLight::OnEnable() { LiveSet<VolumetricLight>::Join(this); }

void VolumetricLight::OnDisable() { LiveSet<VolumetricLight>::Leave(this); }

void ShadowCaster::OnEnable() { LiveSet<ShadowCaster>::Join(this); }

void ShadowCaster::OnDisable() { LiveSet<ShadowCaster>::Leave(this); }

std::vector<Polygon> ShadowCaster::AllOutlines() {
  std::vector<Polygon> outlines;
  for (const ShadowCaster* caster : LiveSet<ShadowCaster>::All()) {
    // The layer is read anew at each call, so moving an object off it ends its shadow without
    // disabling the component.
    if (caster->object->layer != kLayer) continue;
    for (const Ref<Collider2D>& collider : caster->object->GetAll<Collider2D>()) {
      if (collider->IsEnabled()) outlines.push_back(collider->WorldOutline());
    }
  }
  return outlines;
}
