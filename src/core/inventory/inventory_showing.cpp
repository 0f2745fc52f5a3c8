/*
 * Slides the bar in and out and decides when the pointer holds it open. Open and Close merely set
 * a flag; each frame Slide moves progress towards the end that the flag asks for, and OnFrame then
 * judges whether to close, which shows from the next frame on.
 */
#include "core/inventory/inventory_showing.h"

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/globals.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"
#include "presentation/menus/main_menu_button.h"
#include "presentation/menus/menu_scene.h"

namespace {

// Long enough to see a slot come or go. After that an open bar would only hide the top of the scene that is playing.
constexpr float kLingerOverScene = 1.2f;

}  // namespace

void InventoryShowing::Open() {
  clickedInventoryButton = true;
  // The count also runs while the bar is shut during a scene. Without this reset, a bar opened
  // late in one would close again at once.
  lockedFor_ = 0;
}

void InventoryShowing::HideMenuButton() { menuButton->object->SetActive(false); }

void InventoryShowing::ShowMenuButton() { menuButton->object->SetActive(true); }

void InventoryShowing::OnClickedMenuButton() {
  if (MenuScene::isVisible || !CursorManager::ShowCursor()) return;
  Hide();
  GameSceneManager::StartMenuScene();
}

bool InventoryShowing::IsTouchOver() const { return inventoryButton->IsTouchOver() || menuButton->IsTouchOver(); }

// The order of the tests matters: a visible menu or a hidden bar overrules a pinned item, and a
// pinned item, if it counts, overrules everything about the place of the pointer.
bool InventoryShowing::IsMouseTriggered(bool pinnedAlso) const {
  if (MenuScene::isVisible || forceHidden) return false;
  if (pinnedAlso && CursorManager::pinnedItem) return true;

  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  const bool onRightHalf = InputManager::mousePosition2D.x > std::floor(Screen::Size().x / 2);
  if (onRightHalf && (CursorManager::effortCursor || (scene && scene->ClosesInventoryOnRightHalf()))) return false;
  if (!CursorManager::ShowCursor() || (CursorManager::itemOver && CursorManager::itemOver->overlayMenu)) return false;

  const float height = InputManager::mousePosition3D.y - InitManagers::cameraMain->object->Position().y;
  // Two heights, because a fully open bar and one still on its way need different room for the
  // pointer.
  return height > (progress >= 1 ? mouseTriggerY1 : mouseTriggerY2);
}

void InventoryShowing::OnStart() {
  const Ref<Object> camera = InitManagers::cameraMain->object;
  inventoryButton = camera->Child("InventoryButton")->Get<MainMenu_Button>();
  inventoryButton->onClicked.Add(this, &InventoryShowing::Open);
  menuButton->onClicked.Add(this, &InventoryShowing::OnClickedMenuButton);
  object->SetParent(camera->Child("InventoryParent"), Object::Keep::LocalPlace);
  InventoryManager::inventoryShowing = this;
}

void InventoryShowing::OnFrame() {
  Slide();
  // A release closes the bar only if it happens where nothing holds the bar open; an item in hand
  // counts as holding it.
  const bool releasedAway =
      InputManager::clickUp && !IsMouseTriggered(/*pinnedAlso=*/true) && !UserInterfaceManager::rememberPinnedItem;
  // Measures one unbroken stretch without the cursor: a single frame with the cursor back starts
  // it from 0 again.
  lockedFor_ = CursorManager::ShowCursor() ? 0 : lockedFor_ + MenuScene::deltaTime;
  if (releasedAway || MenuScene::isVisible || lockedFor_ > kLingerOverScene) Close();
}

void InventoryShowing::Slide() {
  if (clickedInventoryButton) {
    // Done as the bar leaves its shut position, so that no slot still looks selected from the last
    // time.
    if (progress == 0) InventoryManager::UnselectSlots();
    Globals::IncrementProgress(progress, showingTime, MenuScene::deltaTime);
  } else {
    Globals::DecrementProgress(progress, hidingTime, MenuScene::deltaTime);
  }
  // Easing out makes the start quick: at half progress the bar has already covered about 0.71 of
  // offsetDistance.
  object->SetLocalPosition({0, -offsetDistance * Eased(Ease::easeOutSine, progress), 0});
  // The menu button takes taps only at exactly 1, so a tap on the moving bar does not hit it.
  menuButton->object->Get<BoxCollider>()->SetEnabled(progress == 1);
}

DESCRIBE(InventoryShowing, Component) {
  FIELD(menuButton);
  FIELD(showingTime);
  FIELD(hidingTime);
  FIELD(offsetDistance);
  FIELD(mouseTriggerY1);
  FIELD(mouseTriggerY2);
  type.Shown("progress", &InventoryShowing::GetProgress);
}
