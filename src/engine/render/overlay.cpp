/*
 * Gathers hidden geometry of the world into outlines and captions in Gui coordinates, once per
 * call and with nothing kept between calls. Each source passes through the same local function,
 * which drops what is out of view, converts the rest and adds one label per outline.
 */
#include "engine/render/overlay.h"

#include "engine/navigation/navigation_map.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/lights.h"
#include "engine/world/world.h"

namespace {

constexpr Color kWalkable{0.3f, 1, 0.4f};
constexpr Color kTapShape{1, 0.85f, 0.2f};
constexpr Color kCaster{0.75f, 0.5f, 1, 0.7f};
constexpr Color kHelper{0.4f, 0.9f, 1};
constexpr Color kByNumbers{1, 0.3f, 0.25f};

Polygon Diamond(Vec2 center) {
  constexpr float kReach = 0.12f;
  return {center + Vec2(kReach, 0), center + Vec2(0, kReach), center - Vec2(kReach, 0), center - Vec2(0, kReach)};
}

// A tap shape usually sits on a child of the thing that it stands for.
const std::string& NameOfOwner(const Object& shape) {
  return shape.name == "Collider" && shape.Parent() ? shape.Parent()->name : shape.name;
}

}  // namespace

Overlay Overlay::SeenBy(const Camera& camera) {
  Overlay overlay;
  // Flips y, since the Gui counts it downwards from the top: on a screen 1080 high, a screen y of
  // 1000 becomes 80.
  const Affine toGui = Affine::From({0, Screen::height}, 0, {1, -1}) * camera.ToScreen();
  const auto add = [&](Polygon outline, Color color, const std::string& name = {}) {
    // The view is compared in world units, so this must come before the points are converted. An
    // empty outline has no bounds, hence the earlier test.
    if (outline.empty() || !Rect::Around(outline).Overlaps(camera.View())) return;
    for (Vec2& point : outline) point = toGui.Point(point);
    const Rect bounds = Rect::Around(outline);
    // After the flip, min.y is the upper edge; the caption's point lies half a text height above
    // it.
    const Vec2 caption{bounds.Center().x, bounds.min.y - Gui::TextSize(name).y / 2};
    overlay.labels.push_back({.area = {caption, caption}, .text = name, .textColor = color});
    overlay.outlines.push_back({std::move(outline), color});
  };

  if (const Ref<NavigationMap> map = NavigationMap::Current()) {
    for (const Polygon& outline : map->Outlines()) add(outline, kWalkable);
  }
  for (const Polygon& outline : ShadowCaster::AllOutlines()) add(outline, kCaster);
  for (const Ref<PickCollider>& shape : World::All<PickCollider>()) {
    if (shape->IsEnabled()) add(shape->WorldOutline(), kTapShape, NameOfOwner(*shape->object));
  }
  for (const Ref<Object>& object : World::AllObjects()) {
    if (!object->IsActive()) continue;
    const bool isHelper = object->Parent() && object->Parent()->name.ends_with("Helpers");
    // Tested first, so a helper placed by numbers is drawn once, in red.
    if (object->placedByNumbers) {
      add(Diamond(object->Position()), kByNumbers, object->name);
    } else if (isHelper) {
      add(Diamond(object->Position()), kHelper, object->name);
    }
  }
  return overlay;
}
