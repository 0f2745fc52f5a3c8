/*
 * Decides in each frame which signs the player sees: the "DontTouch" sign, the effort cursor and
 * the inventory button. It also holds the pinned inventory item, which is shared through static
 * members and dropped after use or when an automatic pin no longer fits. The frame step settles
 * the sign first, and the late step then reads it to hide the button.
 */
#include "core/input/cursor_manager.h"

#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/globals.h"
#include "core/state/level_position.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/world.h"
#include "presentation/menus/main_menu_button.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr float kEffortFrameTime = 0.12f;
// Above his feet, or above what the subroom names.
constexpr float kEffortCursorHeight = 6;

// The subroom's own wish outranks every other condition. Otherwise the effort cursor, the menu
// and, as a rule, his death suppress the sign, and what remains is a locked cursor or a running
// fade.
bool WantsDontTouch(const SubGameScene& scene) {
  if (scene.alwaysShowDonTouch) return true;

  if (!LevelPosition::IsInStory() || !InventoryManager::inventoryShowing) return false;
  if (CursorManager::effortCursor || MenuScene::isVisible) return false;
  if (const Ref<Glimkin> boy = Globals::glimkin) {
    if ((boy->dead && !scene.KeepsDontTouchWhileDead()) || boy->gameOverCoroutineInProgress) return false;
  }
  return !CursorManager::ShowCursor() || FadeManager::FadeInProgress();
}

// Over an item, a pin fits if it has no owner or its owner is meant for that item. Over nothing,
// it lasts only while he has a target to go to, and only if the pin's owner and the target's
// `commonTargetItem` are both set or both empty.
bool AutomaticPinStillFits() {
  const Ref<AItem> pinned = CursorManager::PinnedOwner();
  if (CursorManager::itemOver) return !pinned || pinned->commonTargetItem == CursorManager::itemOver;

  const Ref<AItem> target = Globals::glimkin ? Globals::glimkin->MoveSystem()->targetItem : nullptr;
  return target && static_cast<bool>(pinned) == static_cast<bool>(target->commonTargetItem);
}

}  // namespace

// Visibility is kept as input locks: hiding opens one that no scope will close, so the caller has
// to show the cursor again.
void CursorManager::SetShowCursor(bool show, std::source_location where) {
  if (show) {
    InputLock::CloseUnscoped();
  } else {
    InputLock::OpenUnscoped(where);
  }
}

void CursorManager::SetPinnedItem(InventoryEntry iid, bool automatically) {
  pinnedItem = std::move(iid);
  // Overwritten with each pin, so one set by hand over an automatic one is no longer dropped by
  // the frame step.
  autoPinned = automatically;
  if (!pinnedItem) InventoryManager::UnselectSlots();
}

Ref<AItem> CursorManager::PinnedOwner() { return pinnedItem ? pinnedItem->item : nullptr; }

// True means that an item was offered, not that it worked: a refusal returns true as well. The pin
// is dropped on every path.
bool CursorManager::UseSelectedItem(Ref<AItem> targetItem, Ref<AItem> withItem) {
  if (withItem) {
    const InventoryEntry entry = withItem->inventoryItemData;
    if (entry && entry->onUse.Any(targetItem)) {
      if (targetItem) targetItem->OnHighlight();
    } else if (!targetItem->cannotUseItemsOnThis) {
      Globals::glimkin->BetterNot(targetItem);
    }
    SetPinnedItem(nullptr);
    return true;
  }
  SetPinnedItem(nullptr);
  return false;
}

bool CursorManager::IsDragged() {
  // With a pad nothing counts as dragged, even while an item is pinned.
  if (!pinnedItem || UserInterfaceManager::playerUsingPad) return false;
  return Input::IsHeld(MouseButton::Left) || !Input::Touches().empty();
}

bool CursorManager::IsDontTouchShown() { return dontTouchSpriteRenderer && dontTouchSpriteRenderer->IsEnabled(); }

void CursorManager::OnCreate() {
  // Not every way into a level drops what the last one held.
  ResetCursorReferenceCount();
  SetPinnedItem(nullptr);
  // Until the first subroom has faded in.
  InputLock::OpenForAFade();
  tapToRestart = false;

  // The sign is optional and checked for at each use here, but the effort cursor is used unchecked
  // in the frame step and has to exist.
  const Ref<Object> sign = InitManagers::cameraMain->object->FindChild("DontTouch");
  dontTouchSpriteRenderer = sign ? sign->Get<SpriteRenderer>() : nullptr;
  if (dontTouchSpriteRenderer) dontTouchSpriteRenderer->SetEnabled(false);
  effortCursorGameObject = World::Instantiate("Prefabs/EffortCursor");
}

void CursorManager::OnFrame() {
  // Set before the subroom check, so the system pointer is right even while no subroom is current.
  Application::showSystemPointer = !UserInterfaceManager::playerUsingPad && !Input::IsUsingTouchScreen();

  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  if (!scene) return;
  if (dontTouchSpriteRenderer) dontTouchSpriteRenderer->SetEnabled(WantsDontTouch(*scene));
  UpdateEffortCursor();
  if (autoPinned && !AutomaticPinStillFits()) SetPinnedItem(nullptr);
}

// Late, because the button sets its own alpha in its frame step.
void CursorManager::OnLateFrame() {
  const Ref<InventoryShowing> bar = InventoryManager::inventoryShowing;
  if (!bar || !GameSceneManager::actualSubScene) return;
  const bool hidden = IsDontTouchShown() || bar->GetProgress() > 0 || MenuScene::isVisible;
  bar->inventoryButton->spriteRenderer->color = kWhite.WithAlpha(hidden ? 0 : 1);
}

void CursorManager::UpdateEffortCursor() {
  const Ref<Object> cursor = effortCursorGameObject;
  // A wait for the restart tap shows the cursor whatever the locks say. An effort shows it while
  // input is locked only if the subroom allows that.
  cursor->SetActive(
      tapToRestart ||
      (effortCursor && (ShowCursor() || !GameSceneManager::actualSubScene->HidesEffortCursorWhileLocked())));
  if (!cursor->IsActive()) return;

  // His body may lie anywhere once he is dead, or nowhere.
  const Ref<Object> over = GameSceneManager::actualSubScene->EffortCursorOver();
  // The subroom's choice comes before the protagonist: an object at (3, 1) puts the cursor at (3,
  // 7). For the restart tap both are passed over and it stands 5.5 below the camera's centre.
  if (over && !tapToRestart) {
    cursor->SetPosition(Vec3(Vec2(over->Position()) + Vec2(0, kEffortCursorHeight), -9.5f));
  } else if (Globals::glimkin && !tapToRestart) {
    cursor->SetPosition(Vec3(Vec2(Globals::glimkin->object->Position()) + Vec2(0, kEffortCursorHeight), -9.5f));
  } else {
    cursor->SetPosition(InitManagers::cameraMain->object->Position() + Vec3(0, -5.5f, 1));
  }

  effortTimer += Time::Delta();
  // The timer runs only while the cursor is shown, and the excess is dropped: with frames of 0.05
  // seconds the pictures swap at every third one, at 0.15.
  if (effortTimer <= kEffortFrameTime) return;
  effortTimer = 0;
  const Ref<Object> first = cursor->Child("cursor_push1");
  // The second picture takes the first one's old state before that is flipped, so exactly one is
  // switched on afterwards, however the two began.
  cursor->Child("cursor_push2")->SetActive(first->IsActiveSelf());
  first->SetActive(!first->IsActiveSelf());
}

// Both values are static, so functions supply them; an empty pin shows as an empty name.
DESCRIBE(CursorManager, Component) {
  type.Shown("effortCursor", [](const CursorManager&) { return CursorManager::effortCursor; });
  type.Shown("pinnedItem",
             [](const CursorManager&) { return CursorManager::pinnedItem ? CursorManager::pinnedItem->name : ""; });
}
