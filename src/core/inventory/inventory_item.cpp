/*
 * Runs one slot of the inventory bar as a state machine, with progress telling how far the present
 * state has got. A new slot waits until the bar is open, grows in, then swells or shrinks as its
 * selection changes, until a removal fades it out and destroys it. A press over the slot selects
 * it and pins its entry on the cursor.
 */
#include "core/inventory/inventory_item.h"

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/inventory/inventory_items_positioning.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/state/globals.h"
#include "engine/assets/drawing.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/world/describe.h"

namespace {

// The end of OverIn and the start of OverOut: the two must agree, or the slot would jump in size.
constexpr float kSelectedScale = 1.15f;

}  // namespace

void InventoryItem::SetIcon(InventoryEntry entry) {
  // Read before the move below, which may leave entry empty.
  itemRenderer->sprite = entry->iconSprite;
  inventoryItemDataReference = std::move(entry);
}

void InventoryItem::Unselect() {
  selected = false;
  bgRenderer->sprite = bgSprite;
}

bool InventoryItem::IsTouchOver() const {
  // A collider 2 wide at scale 1.15 gives a half of 1.15. That is the limit sideways and
  // downwards, but there is none upwards, so a finger at any height above the slot counts.
  const float half = object->Get<BoxCollider>()->size.x * object->LocalScale().x / 2;
  const Vec3 offset = InputManager::mousePosition3D - object->Position();
  return std::abs(offset.x) < half && offset.y > -half;
}

void InventoryItem::StartRemoving() {
  if (InventoryManager::inventoryShowing) InventoryManager::inventoryShowing->Open();
  Enter(State::Removing);
}

void InventoryItem::RemovingImmediately() {
  Enter(State::Nothing);
  object->Destroy();
  InventoryItemsPositioning::RearrangeRow();
}

void InventoryItem::OnCreate() {
  itemRenderer = inventoryItemMeshObject->Get<SpriteRenderer>();
  bgRenderer = object->Get<SpriteRenderer>();
  Unselect();
  object->SetLocalPosition(InventoryManager::inventoryGameObject->Child("InventoryItemsHelper")->LocalPosition());
  // Showing grows from 0, and the slot keeps this size until the bar is open.
  SetScale(0);
  Enter(State::Showing);
}

void InventoryItem::OnStart() { InventoryManager::inventoryShowing->Open(); }

void InventoryItem::OnFrame() {
  // Only the settled states react, so a change in mid-swing waits: a slot unselected during OverIn
  // first reaches Over, then goes on to OverOut.
  if (selected && state == State::Normal) Enter(State::OverIn);
  if (!selected && state == State::Over) Enter(State::OverOut);

  switch (state) {
    case State::Showing:
      if (InventoryManager::inventoryShowing->GetProgress() >= 1) {
        Resize(0, 1, Ease::easeOutElastic, showingTime, State::Normal);
      }
      break;
    case State::OverIn:
      Resize(1, kSelectedScale, Ease::easeOutBack, overTime, State::Over);
      break;
    case State::OverOut:
      Resize(kSelectedScale, 1, Ease::easeOutBack, overTime, State::Normal);
      break;
    case State::Removing:
      FadeAway();
      break;
    default:
      break;
  }
}

void InventoryItem::OnPointerOver() {
  if (InventoryManager::inventoryShowing->GetProgress() <= 0.9f || !CursorManager::ShowCursor()) return;
  // Pointer steps come before InputManager hears of a press, and a quick one is over by the next frame.
  const bool held = InputManager::click || Input::IsHeld(MouseButton::Left);
  // A slot that is swelling, swollen, shrinking or being removed takes no press.
  if (!held || (state != State::Showing && state != State::Normal)) return;

  // Comes before this slot is marked; the other way round, the new mark would be cleared with the
  // rest.
  InventoryManager::UnselectSlots();
  selected = true;
  bgRenderer->sprite = bgSelectedSprite;
  inventoryItemDataReference->onClickInventory(inventoryItemDataReference->item);
  CursorManager::SetPinnedItem(inventoryItemDataReference);
}

void InventoryItem::Enter(State next) {
  state = next;
  progress = 0;
}

void InventoryItem::Resize(float from, float to, Ease ease, float seconds, State next) {
  const bool done = Globals::IncrementProgress(progress, seconds);
  // Applied before Enter sets progress back to 0. After it, the last step would show the starting
  // size again.
  SetScale(Eased(ease, from, to, progress));
  if (done) Enter(next);
}

void InventoryItem::FadeAway() {
  const bool done = Globals::IncrementProgress(progress, removingTime);
  // Icon and background fade together: at a progress of 0.25 both have an alpha of 0.75.
  itemRenderer->color.a = bgRenderer->color.a = 1 - progress;
  if (done) RemovingImmediately();
}

void InventoryItem::SetScale(float scale) { object->SetLocalScale(Vec2(scale)); }

DESCRIBE(InventoryItem, Component) {
  FIELD(bgSprite);
  FIELD(bgSelectedSprite);
  FIELD(showingTime);
  FIELD(removingTime);
  FIELD(overTime);
  FIELD(inventoryItemMeshObject);
}
