#pragma once

#include <string>
#include <vector>

#include "core/inventory/inventory_item_data.h"
#include "engine/world/component.h"

class InventoryShowing;

// What the protagonist carries. Nothing is carried from one level into the next.
class InventoryManager : public Component {
 public:
  enum class Removal { Fading, Immediately };

  // The bar; empty in a level without a protagonist.
  static inline Ref<InventoryShowing> inventoryShowing;
  static inline Ref<Object> inventoryGameObject;
  static inline Ref<Object> savingIcon;
  // Every entry of the level, and the carried ones from left to right.
  static inline std::vector<InventoryEntry> AllInventoryItemsList;
  static inline std::vector<InventoryEntry> inventoryItemsList;

  static void RegisterInventoryItem(const InventoryEntry& entry);
  // Does not ask whether it is carried already.
  static void AddNewInventoryItem(InventoryEntry entry);
  static void RemoveInventoryItem(InventoryEntry entry, Removal removal = Removal::Fading);
  static bool IsItemCollected(const InventoryEntry& entry);

  // For checkpoints. Setting skips names that the level lacks, and leaves the making of slots to OnDeserialized.
  static std::vector<std::string> CarriedNames();
  static void SetCarriedNames(const std::vector<std::string>& names);

  static bool IsPointerOverSlot();
  // The inventory button or the menu button.
  static bool IsPointerOverButton();
  static void UnselectSlots();

  void OnCreate() override;
  void OnStart() override;
  void OnDeserialized() override;
};
