#pragma once

#include <memory>
#include <string>

#include "engine/world/delegate.h"

class AItem;
class InventoryItem;
class Object;
struct Sprite;

// What the inventory knows of an item that can be carried.
class InventoryItemData : public std::enable_shared_from_this<InventoryItemData> {
 public:
  InventoryItemData(std::string entryName, std::string iconFile, Ref<AItem> owner);

  std::string name;  // checkpoints store the entry under it
  std::string iconFilePath;
  std::shared_ptr<const Sprite> iconSprite;
  Ref<AItem> item;
  Ref<Object> inventoryItemGameObject;  // its slot, while it is carried

  // Asked when the entry is tried on a target. Every handler runs; if none says yes, the protagonist refuses.
  Delegate<bool(Ref<AItem> targetItem)> onUse;
  // Its slot was pressed.
  Delegate<void(Ref<AItem> item)> onClickInventory;

  // The icon is the group named `iconFilePath` in the level's InventoryIcons.svg.
  void LoadIcon();
  void AwakeItem(Ref<Object> slot);
  // Empty while it has no slot.
  Ref<InventoryItem> Slot() const;
};

using InventoryEntry = std::shared_ptr<InventoryItemData>;
