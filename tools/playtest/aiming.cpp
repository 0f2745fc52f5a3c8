/*
 * Finds objects by name for a script and the points at which the pointer reaches them. AimAt and
 * FloorTowards both lay a grid of points over an area, sort it by distance and take the first
 * point that passes their tests, which ask the game's own picking what lies there. So a point
 * counts only if the pointer would really hit the target or the floor.
 */
#include "aiming.h"

#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_item.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "presentation/menus/main_menu_button.h"

namespace {

// The points are the middles of the cells. With an odd count one falls on the middle of the area:
// for 9 cells, index 4 gives (4 + 0.5) / 9 = 0.5.
std::vector<Vec2> GridOver(Rect area, int cells) {
  std::vector<Vec2> points;
  for (int x = 0; x < cells; ++x) {
    for (int y = 0; y < cells; ++y)
      points.push_back(area.min + area.Size() * (Vec2(x, y) + 0.5f) / static_cast<float>(cells));
  }
  return points;
}

// A button takes the pointer from whatever is behind it.
bool IsClearOfButtons(Vec2 point) {
  constexpr float kButtonReach = 1.3f;
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  const Ref<InventoryShowing> bar = InventoryManager::inventoryShowing;
  const std::array buttons{subroom ? subroom->backButtonFromSubScene : nullptr, bar ? bar->inventoryButton : nullptr};
  return std::ranges::none_of(buttons, [&](Ref<MainMenu_Button> button) {
    return button && button->IsActiveAndEnabled() &&
           glm::distance(Vec2(button->object->Position()), point) < kButtonReach;
  });
}

// The interface lies nearer than the game's own pointer reaches, and hears of the pointer by itself.
Ref<PickCollider> PickedAt(Vec2 point) {
  const std::vector<Ref<PickCollider>> hits = Picking::RayAt(point);
  const bool onInterface = !hits.empty() && hits.front()->object->IsWithin(Camera::Main()->object);
  return onInterface ? hits.front() : UserInterfaceManager::ColliderAt(point);
}

bool IsFloor(Ref<PickCollider> collider) {
  if (!collider) return false;
  if (collider->object->tag.starts_with("GroundCollider")) return true;
  const Ref<AItem> item = UserInterfaceManager::ItemOf(collider);
  return item && item->object->name == "Ground";
}

}  // namespace

Ref<Object> FindForScript(std::string_view name) {
  if (name == "Glimkin" && Globals::glimkin) return Globals::glimkin->object;
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  // Several objects may share a name, so the room he is in counts before being active: 3 for
  // active in this room, 2 for inactive in it, 1 for active elsewhere, 0 for the rest. On a tie
  // the first one found stays.
  const auto rank = [&](Ref<Object> object) {
    return 2 * (subroom && object->IsWithin(subroom->object)) + object->IsActive();
  };
  // In "Door/Handle" the part before the first slash may match any object, and the rest is looked
  // up below it. The object found at the end is the one ranked.
  const std::size_t slash = name.find('/');
  Ref<Object> best;
  for (const Ref<Object>& first : World::AllObjects()) {
    if (first->name != name.substr(0, slash)) continue;
    const Ref<Object> found = slash == name.npos ? first : first->FindChild(name.substr(slash + 1));
    if (found && (!best || rank(found) > rank(best))) best = found;
  }
  return best;
}

bool IsInView(Vec2 point) {
  constexpr float kMargin = 0.3f;
  const Ref<Camera> camera = Camera::Main();
  return camera && Rect{camera->View().min + kMargin, camera->View().max - kMargin}.Contains(point);
}

std::optional<Vec2> AimAt(Ref<Object> target) {
  if (!target->IsActive()) return std::nullopt;
  if (target->Find<MainMenu_Button>() || target->Find<InventoryItem>()) return target->Position();

  // The first point that hits the target but lies outside the view. It is returned only if no
  // collider offers one in view, so a result need not pass IsInView.
  std::optional<Vec2> outOfView;
  for (const Ref<PickCollider>& collider : target->GetAllBelow<PickCollider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Rect bounds = Rect::Around(collider->WorldOutline());
    // The bounds can be larger than the outline, and other things may cover part of it, hence 81
    // tries from the middle outwards.
    std::vector<Vec2> points = GridOver(bounds, 9);
    std::ranges::stable_sort(points, {}, [&](Vec2 point) { return glm::distance(point, bounds.Center()); });
    for (const Vec2 point : points) {
      const Ref<PickCollider> picked = PickedAt(point);
      if (!picked || !picked->object->IsWithin(target) || !IsClearOfButtons(point)) continue;
      if (IsInView(point)) return point;
      outOfView = outOfView.value_or(point);
    }
  }
  return outOfView;
}

// Gives the walkable floor point in view that is nearest to `point`, to the fineness of a 40 by 40
// grid, or nothing if no floor shows. It needs a main camera; without a navigation map any visible
// floor will do.
std::optional<Vec2> FloorTowards(Vec2 point) {
  std::vector<Vec2> points = GridOver(Camera::Main()->View(), 40);
  std::ranges::stable_sort(points, {}, [&](Vec2 each) { return glm::distance(each, point); });
  const Ref<NavigationMap> map = NavigationMap::Current();
  const auto found = std::ranges::find_if(points, [&](Vec2 each) {
    return IsInView(each) && IsFloor(UserInterfaceManager::ColliderAt(each)) && (!map || map->IsWalkable(each));
  });
  return found == points.end() ? std::nullopt : std::optional(*found);
}
