#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "core/scenes/game_scene_manager.h"
#include "engine/base/log.h"
#include "engine/world/describe.h"

// Leaves the level when he has walked up to it.
class CommonDoor : public AItem {
 public:
  std::string exitToScene;

  void RegisterItem() override { onTarget.Add(this, &CommonDoor::OnExit); }
  virtual void OnExit() { RunLocked(Leave()); }

 private:
  Sequence Leave() {
    Log::Info("start waiing");
    co_await Seconds(0.1f);
    Log::Info("end waiing");
    GameSceneManager::StartExitToLevel(exitToScene);
  }
};
DESCRIBE(CommonDoor, AItem) { FIELD(exitToScene); }

// Can be picked up, and is of no use.
class CommonTestItem : public AItem, public ICollectable {
 public:
  void OnTargetCollect() override {
    InventoryManager::AddNewInventoryItem(inventoryItemData);
    HideAndDisable();
  }
  bool OnUse(Ref<AItem> /*targetItem*/) override { return false; }
};
REGISTER(CommonTestItem, AItem);

// A thing that only has its name: it is seen, flashes and can be tapped, and he walks up to it.
class Prop : public AItem {};
REGISTER(Prop, AItem);
