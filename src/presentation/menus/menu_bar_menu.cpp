/*
 * Lets a picture act as a menu button: a pointer less than one unit away enlarges it, and a press
 * there is passed to the inventory display. The pointer is claimed from the game at once but given
 * back after a short wait.
 */
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/state/globals.h"
#include "engine/platform/input.h"
#include "engine/world/describe.h"
#include "presentation/menus/menu_scene.h"

// A plain way into the menu, for a picture that is not a MainMenu_Button.
class MenuBar_Menu : public Component {
 public:
  void OnFrame() override {
    const float distance = Globals::Vector3DistanceXY(object->Position(), InputManager::mousePosition3D);
    const bool wasOver = std::exchange(over, !MenuScene::isVisible && distance < 1);
    if (over && !wasOver) UserInterfaceManager::SetPointerOver(*this, true);
    if (!over && wasOver) Run(GiveInputBack());

    const bool click = over && (!Input::Touches().empty() || Input::IsHeld(MouseButton::Left));
    if (click && !once) InventoryManager::inventoryShowing->OnClickedMenuButton();
    // Stays set until the pointer leaves, so a held press clicks once.
    once = over && (once || click);
    object->SetLocalScale(Vec3(over ? 1.2f : 1));
  }

 private:
  Sequence GiveInputBack() {
    co_await Seconds(0.1f);
    // If the pointer has come back during the wait, the claim must stand.
    if (!over) UserInterfaceManager::SetPointerOver(*this, false);
  }

  bool over = false;
  bool once = false;
};

REGISTER(MenuBar_Menu, Component);
