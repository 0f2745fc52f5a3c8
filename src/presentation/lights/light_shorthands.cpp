/*
 * Turns short entries of level data into light objects: lamps with a sprite, a manager and
 * volumetric parts, an ambient colour, and outlines that cast shadows. Both lamp entries share one
 * builder and differ in whether the object itself or its child "Light" gets the parts. A lamp's
 * parts are found or added, so an entry can also refine an object that has them already.
 */
#include "engine/physics/physics.h"
#include "engine/world/object_builder.h"
#include "presentation/lights/light_manager.h"

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 4> kLampColors{{
    {"warm", {0.85f, 0.62f, 0.3f}},
    {"cold", {0.3f, 0.72f, 0.72f}},
    {"moon", {0.42f, 0.52f, 0.62f}},
    {"fire", {1, 0.48f, 0.14f}},
}};
constexpr std::array<NamedColor, 3> kAmbientColors{{
    {"night", AmbientLight::kNight},
    {"dusk", AmbientLight::kDusk},
    {"daylight", AmbientLight::kDaylight},
}};

// A scalar is tried as a name first, so "warm" gives the first lamp colour; an unknown name goes
// to AsColor like the other forms.
Color ReadColor(const DataNode& node, std::span<const NamedColor> named) {
  if (!node.IsScalar()) return node.AsColor();
  const auto match = std::ranges::find(named, node.Text(), &NamedColor::name);
  return match == named.end() ? node.AsColor() : match->color;
}

void MakeLamp(ObjectBuilder builder, const DataNode& value) {
  const Ref<Object> lamp = builder.object;
  // The volumetric light does all the shining; the sprite holds the material.
  lamp->FindOrAdd<LightSprite>()->radius = 0;
  const Ref<LightManager> manager = lamp->FindOrAdd<LightManager>();
  // LightManager finds its parts by these child names when it is created, so they must match
  // there.
  const ObjectBuilder volume = builder.Child("LightVoxlit");
  const Ref<VolumetricLight> light = volume.object->FindOrAdd<VolumetricLight>();

  // A bare number is the size, so 2 means the same as a map with size 2. LightManager later takes
  // the size from the object's scale.
  const float size = (value.IsMap() ? value["size"] : value).Float();
  lamp->SetLocalScale(Vec2(size));
  light->tint = kLampColors.front().color;
  if (!value.IsMap()) return;

  value.AllowOnly({"size", "color", "halo", "brightness", "shadows", "at"});
  if (const DataNode* color = value.Find("color")) light->tint = ReadColor(*color, kLampColors);
  if (const DataNode* halo = value.Find("halo")) light->halo = halo->Float();
  if (const DataNode* brightness = value.Find("brightness")) manager->valueFade = brightness->Float();
  if (const DataNode* shadows = value.Find("shadows"); shadows && shadows->Bool()) {
    // Matches what LightManager works out for a head light at rest: size 2 gives 2.4, half of its
    // radius of 4.8.
    volume.Child("ShadowVoxlit").object->FindOrAdd<VolumetricShadow>()->radius = size * LightManager::kReachPerSize;
  }
  if (const DataNode* at = value.Find("at")) {
    if (at->IsList()) {
      lamp->SetLocalPosition({at->AsVec2(), 0});
      builder.NoteNumbers(lamp, *at);
    } else {
      lamp->SetPosition(builder.WorldPoint(*at));
    }
  }
}

}  // namespace

SHORTHAND(lamp) { MakeLamp(builder, value); }

SHORTHAND(light) { MakeLamp(builder.Child("Light"), value); }

SHORTHAND(ambient) { builder.object->FindOrAdd<AmbientLight>()->color = ReadColor(value, kAmbientColors); }

SHORTHAND(shadow) {
  const ObjectBuilder caster = builder.Child("ShadowCollider");
  caster.object->FindOrAdd<ShadowCaster>();
  const auto add = [&](const DataNode& shape) {
    const Ref<PolygonCollider2D> collider = caster.object->Add<PolygonCollider2D>();
    collider->isTrigger = true;
    collider->points = caster.LocalOutline(shape);
  };

  // A list that starts with a list is one outline made of points; otherwise each item is a shape
  // with its own collider. The test for an empty list must come before front().
  const bool isListOfPoints = value.IsList() && !value.Items().empty() && value.Items().front().IsList();
  if (isListOfPoints) {
    add(value);
  } else {
    std::ranges::for_each(value.OneOrMany(), add);
  }
}
