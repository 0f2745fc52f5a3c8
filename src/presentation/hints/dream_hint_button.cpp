#include "core/input/cursor_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "presentation/hints/dream_hint_manager.h"

// The hint button of the in-game bar.
class MenuBar_DreamHint : public Component {
 public:
  void OnPointerDown() override {
    const Ref<DreamHintManager> hints = Globals::glimkin->dreamHints;
    if (hints->show || !CursorManager::ShowCursor()) return;
    CursorManager::SetPinnedItem({});
    // Left open, the bar would cover the dream. With none to dream, the button does nothing and the bar stays.
    if (hints->HasDreamToShow() && InventoryManager::inventoryShowing) InventoryManager::inventoryShowing->Close();
    hints->StartDream();
  }
  void OnPointerEnter() override { SetOver(true); }
  void OnPointerExit() override { SetOver(false); }
  void OnFrame() override { object->SetLocalScale(Vec3(over ? kHoverScale : 1)); }

 private:
  static constexpr float kHoverScale = 1.2f;

  void SetOver(bool pointedAt) {
    if (std::exchange(over, pointedAt) != pointedAt) UserInterfaceManager::SetPointerOver(*this, pointedAt);
  }

  bool over = false;
};
REGISTER(MenuBar_DreamHint, Component);
