/*
 * Keeps the entries that a level offers and those being carried, and makes or retires the slots in
 * the bar. Both lists are static, so items reach them without holding the component. An entry is
 * registered in AItem::OnCreate, joins the carried list when it is picked up and leaves it through
 * RemoveInventoryItem. A restore takes two steps: SetCarriedNames rebuilds the list, then
 * OnDeserialized rebuilds the slots from it.
 */
#include "core/inventory/inventory_manager.h"

#include "core/animation/animations_framework.h"
#include "core/inventory/inventory_item.h"
#include "core/inventory/inventory_showing.h"
#include "core/scenes/init_managers.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"
#include "engine/world/world.h"

namespace {

void MakeSlot(InventoryItemData& entry) {
  entry.AwakeItem(World::Instantiate("Prefabs/InventoryItem", {.parent = InventoryManager::inventoryGameObject}));
}

}  // namespace

void InventoryManager::RegisterInventoryItem(const InventoryEntry& entry) {
  // Compares pointers, not names: registering the same entry twice has no effect.
  if (std::ranges::count(AllInventoryItemsList, entry) == 0) AllInventoryItemsList.push_back(entry);
}

void InventoryManager::AddNewInventoryItem(InventoryEntry entry) {
  // The entry goes into the list before its slot exists, so that the slot's RearrangeRow counts it
  // and finds it a place.
  inventoryItemsList.push_back(entry);
  MakeSlot(*entry);
}

void InventoryManager::RemoveInventoryItem(InventoryEntry entry, Removal removal) {
  const auto place = std::ranges::find(inventoryItemsList, entry);
  // An entry that is not carried is ignored, so removing it twice does no harm.
  if (place == inventoryItemsList.end()) return;
  inventoryItemsList.erase(place);

  const Ref<InventoryItem> slot = entry->Slot();
  if (!slot) return;
  if (removal == Removal::Immediately) {
    slot->RemovingImmediately();
  } else {
    slot->StartRemoving();
  }
}

bool InventoryManager::IsItemCollected(const InventoryEntry& entry) {
  return std::ranges::count(inventoryItemsList, entry) > 0;
}

std::vector<std::string> InventoryManager::CarriedNames() {
  std::vector<std::string> names;
  for (const InventoryEntry& entry : inventoryItemsList) names.push_back(entry->name);
  return names;
}

void InventoryManager::SetCarriedNames(const std::vector<std::string>& names) {
  inventoryItemsList.clear();
  for (const std::string& name : names) {
    // The order of the saved names becomes the order of the row. If two entries share a name, the
    // one registered first is taken.
    const auto entry = std::ranges::find(AllInventoryItemsList, name, &InventoryItemData::name);
    if (entry != AllInventoryItemsList.end()) inventoryItemsList.push_back(*entry);
  }
}

bool InventoryManager::IsPointerOverSlot() {
  return std::ranges::any_of(inventoryItemsList, [](const InventoryEntry& entry) {
    const Ref<InventoryItem> slot = entry->Slot();
    return slot && slot->IsTouchOver();
  });
}

bool InventoryManager::IsPointerOverButton() { return inventoryShowing && inventoryShowing->IsTouchOver(); }

void InventoryManager::UnselectSlots() {
  for (const InventoryEntry& entry : inventoryItemsList) {
    if (const Ref<InventoryItem> slot = entry->Slot()) slot->Unselect();
  }
}

void InventoryManager::OnCreate() {
  // The static lists outlive this component. They have to be emptied before the first item of the
  // level registers, or its entry would be lost.
  AllInventoryItemsList.clear();
  inventoryItemsList.clear();
}

void InventoryManager::OnStart() {
  inventoryGameObject = World::Instantiate("Prefabs/MenuBar");

  const Ref<Camera> camera = InitManagers::cameraMain;
  savingIcon = World::Instantiate("Prefabs/SavingIcon", {.parent = camera->object});
  savingIcon->SetLocalPosition({camera->orthographicSize * 1.1f, -5.46f, -2});
  savingIcon->Get<AnimationsFramework>()->LookForSkeletonAnimation();
  savingIcon->SetActive(false);
}

void InventoryManager::OnDeserialized() {
  // What he was given before the restore is not his unless the checkpoint says so.
  for (const Ref<InventoryItem>& slot : inventoryGameObject->GetAllBelow<InventoryItem>()) slot->object->DestroyNow();
  for (const InventoryEntry& entry : inventoryItemsList) MakeSlot(*entry);
}

REGISTER(InventoryManager, Component);
