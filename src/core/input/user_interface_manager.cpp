/*
 * Decides what the pointer does in each frame: OnFrame samples its position, works out whether the
 * game is listening, samples the clicks, then sends the collider under the pointer to an item or
 * to the ground. A stage can end the frame early, so the order matters: the position is updated
 * even while a button or the menu has the pointer, the clicks are not. A press is remembered
 * across frames, both whether it began elsewhere and which collider it came down on.
 */
#include "core/input/user_interface_manager.h"

#include <optional>

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/touch_aim.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"
#include "presentation/menus/menu_scene.h"

bool UserInterfaceManager::playerUsingPad = std::string_view(GLIMKIN_INPUT) == "pad";
bool UserInterfaceManager::playerUsingTouch = std::string_view(GLIMKIN_INPUT) == "touch";

namespace {

// How often a finger that stays on the floor gives him a new place to walk to.
constexpr float kWalkRenewal = 0.16f;
// A finger that has moved less than this share of the screen's height since it came down has stayed where it was.
constexpr float kStillFinger = 0.03f;

// Where the press that is held now came down, and what the game found under it.
struct Press {
  Ref<PickCollider> collider;
  Vec2 at;
};
// Empty once the finger has moved too far, and for a press whose first frame never reached
// DispatchPointer, such as one made under a lock. The collider under the pointer counts then.
std::optional<Press> pressedOn;

// While the finger stays where it came down, it stays on what it came down on, though the camera's glide slides the
// picture from under it.
Ref<PickCollider> ColliderUnderPress() {
  const Ref<PickCollider> under =
      UserInterfaceManager::ColliderAt(InitManagers::cameraMain->ScreenToWorld(InputManager::mousePosition2D));
  if (UserInterfaceManager::playerUsingPad) return under;
  if (InputManager::clickDown) pressedOn = Press{.collider = under, .at = InputManager::mousePosition2D};
  if (!pressedOn || !(InputManager::click || InputManager::clickUp)) return under;

  // On a screen 1080 pixels high the limit is 32.4 pixels. Once it is passed, the press has let go
  // of its collider for good, even if the finger comes back.
  if (glm::distance(InputManager::mousePosition2D, pressedOn->at) > kStillFinger * Screen::Size().y) {
    pressedOn = std::nullopt;
    return under;
  }
  const Ref<PickCollider> began = pressedOn->collider;
  // If the press began on nothing, or on something since destroyed or disabled, it hits nothing,
  // whatever lies under the finger now.
  return began && began->IsActiveAndEnabled() ? began : nullptr;
}

bool WalksToItemsIn(Ref<SubGameScene> scene) { return scene == GameSceneManager::mainScene || scene->WalksToItems(); }

void ReleaseOver(Ref<AItem> item) {
  UserInterfaceManager::lastClickedItem = item;
  // Read first, because UseSelectedItem unpins, and a use would then count as a click as well.
  const bool carrying = CursorManager::pinnedItem != nullptr;
  if (item->usableFromDistance || !item->scene->movingScene) {
    CursorManager::UseSelectedItem(item, CursorManager::PinnedOwner());
  } else if (WalksToItemsIn(GameSceneManager::actualSubScene)) {
    item->OnHighlight();
    // The entry is still pinned, so the walk takes it along.
    item->glimkinToInteract->OrderTo(item);
  }
  if (!carrying && item) item->onClick();
  CursorManager::itemOver = nullptr;
}

void PointAtItem(Ref<PickCollider> collider) {
  const Ref<AItem> item = UserInterfaceManager::ItemOf(collider);
  if (!item) {
    const Ref<Object> parent = collider->object->Parent();
    Log::Error("UserInterfaceManager Error: object '{}' hasn't AItem component.",
               (parent ? parent : collider->object)->name);
    return;
  }
  if (item->glimkinToInteract && !item->glimkinToInteract->IsActiveAndEnabled()) return;
  item->onOver();
  if (InputManager::clickUp) ReleaseOver(item);
}

}  // namespace

Ref<PickCollider> UserInterfaceManager::ColliderAt(Vec2 worldPoint) {
  for (const Ref<PickCollider>& hit : Picking::RayAt(worldPoint)) {
    if (hit->object->Position().z > InputManager::kPointerZ && hit->object->tag != "FakeCollider") return hit;
  }
  return nullptr;
}

Ref<AItem> UserInterfaceManager::ItemOf(Ref<PickCollider> collider) {
  if (!collider || collider->object->tag != "ItemCollider") return nullptr;
  const Ref<Object> parent = collider->object->Parent();
  if (!parent) return nullptr;
  const Ref<AItem> item = parent->Find<AItem>();
  // The condition groups as (item || no grandparent): the parent's result stands if it found an
  // item or there is nothing higher to search. Otherwise the grandparent is tried.
  return item || !parent->Parent() ? item : parent->Parent()->Find<AItem>();
}

void UserInterfaceManager::SetPointerOver(const Component& button, bool over) {
  // Taking the button out first keeps it from being listed twice. Buttons destroyed or disabled
  // under the pointer go too, since one that never reported the pointer leaving would keep the
  // game's input off.
  std::erase_if(buttonsPointedAt, [&](const Ref<const Component>& pointed) {
    return !pointed || pointed == &button || !pointed->IsActiveAndEnabled();
  });
  if (over) buttonsPointedAt.emplace_back(&button);
  // FollowPress may have run earlier in this frame, when the pointer was not yet on a button, so
  // the press is marked here as well.
  if (over && Input::WentDown(MouseButton::Left)) pressBeganElsewhere = true;
  ingameInputEnabled = buttonsPointedAt.empty();
}

bool UserInterfaceManager::PressBeganElsewhere() { return pressBeganElsewhere; }

void UserInterfaceManager::OnCreate() { Run(ShowTouchAim()); }

void UserInterfaceManager::OnFrame() {
  InputManager::UpdateMousePositions();
  const bool deaf = !ingameInputEnabled || MenuScene::isVisible || !GameSceneManager::actualSubScene ||
                    InventoryManager::IsPointerOverButton();
  FollowPress(deaf);
  if (deaf || pressBeganElsewhere) return;

  InputManager::UpdateClicks();
  if (playerUsingPad) {
    UpdateUsingPad();
    if (!GameSceneManager::actualSubScene || GameSceneManager::IsWalkingScene()) return;
  }
  if (!CursorManager::ShowCursor() || (Globals::glimkin && Globals::glimkin->dead)) return;
  if (!InventoryManager::IsPointerOverSlot()) DispatchPointer();
}

// A button may hear of the press before this or after it, in the same frame.
void UserInterfaceManager::FollowPress(bool deaf) {
  if (Input::WentDown(MouseButton::Left)) {
    // Keeps a mark that SetPointerOver has already made in this frame.
    pressBeganElsewhere = pressBeganElsewhere || deaf;
    pressedOn = std::nullopt;
  }
  // Cleared in the first frame without the button, after which OnFrame samples clicks again. A
  // press that UpdateClicks never saw gives no clickUp, so its release does nothing in the game.
  if (!Input::IsHeld(MouseButton::Left) || playerUsingPad) pressBeganElsewhere = false;
}

void UserInterfaceManager::DispatchPointer() {
  CursorManager::itemOver = nullptr;
  const Ref<PickCollider> hit = ColliderUnderPress();
  if (!hit) return;

  const std::string& tag = hit->object->tag;
  if (tag == "ItemCollider") {
    PointAtItem(hit);
  } else if (tag == "GroundCollider") {
    PointAtGround(Globals::glimkin);
  } else if (tag == "GroundColliderDevirez") {
    PointAtGround(Globals::devirez);
  }
}

void UserInterfaceManager::PointAtGround(Ref<Glimkin> walker) {
  // With an entry pinned, a walk needs a fresh press, since the button may still be down from the
  // drag. Otherwise holding is enough.
  const bool pressed = CursorManager::pinnedItem ? InputManager::clickDown : InputManager::click;
  if (InputManager::clickUp) CursorManager::SetPinnedItem(nullptr);
  // With the last order at 10.00 s, a finger still down at 10.10 is ignored, and at 10.17 it gives
  // a new place.
  if (!pressed || Time::Now() - lastClickTime <= kWalkRenewal) return;

  lastClickTime = Time::Now();
  lastClickedItem = nullptr;
  if (GameSceneManager::IsWalkingScene() && !GameSceneManager::actualSubScene->IsCameraMoved()) {
    walker->OrderTo(InputManager::mousePosition3D);
  }
}

void UserInterfaceManager::UpdateUsingPad() {
  if (!CursorManager::ShowCursor()) return;
  if (GameSceneManager::IsWalkingScene()) {
    for (const Ref<Glimkin>& walker : {Globals::glimkin, Globals::devirez}) {
      if (walker && walker->MoveSystem()->IsEnabled()) walker->MoveSystem()->UpdateAnalog();
    }
  }
  // iid keeps the pad's last choice apart from pinnedItem, so after the entry is unpinned
  // elsewhere the buttons go on from that choice.
  if (InputManager::rb && !InputManager::rbOld) CursorManager::SetPinnedItem(iid = GetItemInOrder(+1));
  if (InputManager::lb && !InputManager::lbOld) CursorManager::SetPinnedItem(iid = GetItemInOrder(-1));
}

InventoryEntry UserInterfaceManager::GetItemInOrder(int order) const {
  const std::vector<InventoryEntry>& carried = InventoryManager::inventoryItemsList;
  if (carried.empty()) return nullptr;
  if (!iid) return order > 0 ? carried.front() : carried.back();

  const auto selected = std::ranges::find(carried, iid);
  // There is no wrapping round: with three carried and the last one chosen, +1 gives 3, which is
  // out of range, so nothing is chosen, and the next +1 starts at the front. A choice that is no
  // longer carried also gives nothing.
  const auto next = selected - carried.begin() + order;
  return selected != carried.end() && next >= 0 && next < std::ssize(carried) ? carried[next] : nullptr;
}

REGISTER(UserInterfaceManager, Component);
