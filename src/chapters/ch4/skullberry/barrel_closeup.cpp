#include "chapters/ch4/skullberry/barrel_closeup.h"

void item_4_04B_Faucet::AwakeItem() {}
void item_4_04B_Faucet::RegisterItem() { ChangeState(State::InPipe); }
Ref<Object> item_4_04B_Faucet::GetStandHelper() { return AItem::GetStandHelper(); }
void item_4_04B_Faucet::OnDeserialized() {}
void item_4_04B_Faucet::OnTargetCollect() {}
bool item_4_04B_Faucet::OnUse(Ref<AItem> /*target*/) { return false; }
void item_4_04B_Faucet::InPipe_Enter() {}
Sequence item_4_04B_Faucet::CanBeTaken_Enter() { co_return; }
Sequence item_4_04B_Faucet::Taken_Enter() { co_return; }

DESCRIBE(item_4_04B_Faucet, AItem) {
  STORED(onGround);
  FIELD(actionWithFaucetInProgress);
  STATES(InPipe, CanBeTaken, Taken);
}

void item_4_04B_WateringCan::AwakeItem() {}
void item_4_04B_WateringCan::RegisterItem() { ChangeState(State::Cocoon); }
void item_4_04B_WateringCan::OnDeserialized() {}
void item_4_04B_WateringCan::OnTargetCollect() {}
bool item_4_04B_WateringCan::OnUse(Ref<AItem> /*target*/) { return false; }
void item_4_04B_WateringCan::Cocoon_Enter() {}
Sequence item_4_04B_WateringCan::CocoonVomited_Enter() { co_return; }
void item_4_04B_WateringCan::HideWateringCan() {}
void item_4_04B_WateringCan::AddCanToInventory() {}

DESCRIBE(item_4_04B_WateringCan, AItem) {
  STORED(canBeTaken);
  STORED(isTaken);
  FIELD(inInventory);
  STATES(Cocoon, CocoonVomited, WateringCan, WateringCanFull);
}

void scene_4_04B_A_Barrel::AwakeScene() {}
void scene_4_04B_A_Barrel::OnStart() { SubGameScene::OnStart(); }
REGISTER(scene_4_04B_A_Barrel, SubGameScene);

void item_4_04B_A_Barrel::AwakeItem() {}
void item_4_04B_A_Barrel::RegisterItem() { ChangeState(State::Barrel); }
void item_4_04B_A_Barrel::OnDeserialized() {}
std::shared_ptr<InventoryItemData> item_4_04B_A_Barrel::AutoPinningItem() { return nullptr; }
void item_4_04B_A_Barrel::FaucetUse(Ref<item_4_04B_Faucet> /*faucet*/) {}
void item_4_04B_A_Barrel::WateringCanUse(Ref<item_4_04B_WateringCan> /*can*/) {}
void item_4_04B_A_Barrel::Barrel_Enter() {}
void item_4_04B_A_Barrel::BarrelWithFaucet_Enter() {}

DESCRIBE(item_4_04B_A_Barrel, AItem) {
  STORED(filledCan);
  STATES(Barrel, BarrelWithFaucet);
}
