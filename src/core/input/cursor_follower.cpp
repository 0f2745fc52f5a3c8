/*
 * Moves an object with the pointer while its subroom is current, and the protagonist's head light
 * with it. Each frame compares the current subroom with the one of the frame before, to resize the
 * light on entering and leaving. `lastScene` is therefore updated last, after Follow has used it
 * too.
 */
#include "core/input/cursor_follower.h"

#include "core/input/input_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "presentation/lights/light_manager.h"
#include "presentation/menus/main_menu_button.h"

namespace {

Ref<LightManager> HeadLight() { return Globals::glimkin ? Globals::glimkin->lightManager : nullptr; }

bool IsPointerBlocked(const SubGameScene& scene) {
  return FadeManager::direction == -1 || InventoryManager::IsPointerOverButton() ||
         (scene.backButtonFromSubScene && scene.backButtonFromSubScene->IsTouchOver());
}

}  // namespace

void CursorFollower::OnFrame() {
  const Ref<SubGameScene> current = GameSceneManager::actualSubScene;
  if (!current) return;

  const Ref<SubGameScene> own = object->FindAbove<SubGameScene>();
  const bool isCurrent = own == current;
  // True only in the frame in which this subroom becomes current or stops being so.
  if (isCurrent != (own == lastScene) && HeadLight()) {
    // Between two close-ups, the follower of the one that is left must not undo the other's work.
    if (isCurrent) {
      HeadLight()->SetSize2(LightScale());
    } else if (current->object->GetAllBelow<CursorFollower>().empty()) {
      HeadLight()->SetSize2(1);
    }
  }
  if (isCurrent && !IsPointerBlocked(*own)) Follow(own);
  lastScene = current;
}

void CursorFollower::Follow(Ref<SubGameScene> scene) {
  // On arrival from another subroom the pointer position itself is reset, so the light starts at
  // the subroom's place and not at a point left from the last one.
  if (lastScene && lastScene != scene) {
    InputManager::mousePosition3D = scene->object->Position();
    object->SetPosition(Vec3(Vec2(InputManager::mousePosition3D), 0));
  }
  const Vec3 pointer = InputManager::mousePosition3D;
  const Vec3 here = object->Position();
  // With `z` on, the depth is held at 0 and not taken from the pointer.
  object->SetPosition(Vec3(x ? pointer.x : here.x, y ? pointer.y : here.y, z ? 0 : here.z));
  if (HeadLight()) HeadLight()->object->SetPosition(object->Position());
}

DESCRIBE(CursorFollower, Component) {
  FIELD(x);
  FIELD(y);
  FIELD(z);
}
