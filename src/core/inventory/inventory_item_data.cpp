/*
 * Links an inventory entry to its icon and to the slot object that shows it in the bar.
 */
#include "core/inventory/inventory_item_data.h"

#include "core/inventory/inventory_item.h"
#include "engine/assets/drawing.h"
#include "engine/base/log.h"
#include "engine/world/object.h"

InventoryItemData::InventoryItemData(std::string entryName, std::string iconFile, Ref<AItem> owner)
    : name(std::move(entryName)), iconFilePath(std::move(iconFile)), item(owner) {}

void InventoryItemData::LoadIcon() {
  if (iconFilePath.empty()) return;
  try {
    iconSprite = Sprite::Load("InventoryIcons/" + iconFilePath);
  } catch (const std::exception& problem) {
    // A failed load is logged and goes no further, so the entry can still be carried without a
    // picture.
    Log::Error("'{}' has no inventory icon: {}", name, problem.what());
  }
}

void InventoryItemData::AwakeItem(Ref<Object> slot) {
  inventoryItemGameObject = slot;
  // shared_from_this needs an entry that a shared_ptr already owns; AItem::OnCreate makes it with
  // make_shared.
  Slot()->SetIcon(shared_from_this());
}

Ref<InventoryItem> InventoryItemData::Slot() const {
  return inventoryItemGameObject ? inventoryItemGameObject->Find<InventoryItem>() : nullptr;
}
