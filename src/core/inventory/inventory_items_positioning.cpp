/*
 * Spreads the slots evenly around the middle of the bar. RearrangeRow works out a place for each
 * carried entry and hands it to that slot's GlideTo, and OnFrame then moves the slot there.
 */
#include "core/inventory/inventory_items_positioning.h"

#include "core/inventory/inventory_item.h"
#include "core/inventory/inventory_manager.h"
#include "core/state/globals.h"
#include "engine/tween/ease.h"
#include "engine/world/describe.h"

namespace {

constexpr float kGlideTime = 0.4f;

}  // namespace

void InventoryItemsPositioning::RearrangeRow() {
  const std::vector<InventoryEntry>& carried = InventoryManager::inventoryItemsList;
  // Three entries start at -(3 - 1) * 2.4 / 2 = -2.4 and go on to 0 and 2.4; a single one sits at
  // 0.
  float x = -static_cast<float>(std::ssize(carried) - 1) * InventoryItem::width / 2;
  for (const InventoryEntry& entry : carried) {
    if (const Ref<Object> slot = entry->inventoryItemGameObject) slot->Get<InventoryItemsPositioning>()->GlideTo(x);
    x += InventoryItem::width;
  }
}

void InventoryItemsPositioning::OnStart() {
  RearrangeRow();
  // RearrangeRow has just given this slot its target too. Starting from that same place makes a
  // new slot appear there while the others glide.
  startX = targetX;
  SetLocalX(targetX);
}

void InventoryItemsPositioning::OnFrame() {
  if (progress >= 1) return;
  Globals::IncrementProgress(progress, kGlideTime);
  SetLocalX(Eased(Ease::easeInOutSine, startX, targetX, progress));
}

void InventoryItemsPositioning::GlideTo(float x) {
  // Starting from the present place keeps a slot from jumping when the row changes in mid-glide.
  startX = object->LocalPosition().x;
  targetX = x;
  progress = 0;
}

void InventoryItemsPositioning::SetLocalX(float x) {
  object->SetLocalPosition(Globals::Vector3WithX(object->LocalPosition(), x));
}

REGISTER(InventoryItemsPositioning, Component);
