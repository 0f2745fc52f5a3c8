/*
 * Sends an item pushed into the lower hollow along the branch and decides where it ends.
 * PushIntoHollow blocks saving and starts the boy's action; his start_upper_hollow event then runs
 * RollAlongBranch, which picks an animation for the upper hollow's puppet from the bird's place
 * and the nest's state. Events on that puppet bring the item back, into the inventory or onto the
 * grass. Looking inside goes through a boy event in the same way.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/hollows.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/nest.h"

namespace {

constexpr float kLightChange = 0.5f;

}  // namespace

void item_1_04F_Hollow::RegisterItem() {
  onTarget.Add(this, Locked(&item_1_04F_Hollow::LookInside));
  OnBoyEvent("start_upper_hollow_look", this, [] { UpperHollow()->StartHeadAnimation(); });
}

Ref<Object> item_1_04F_Hollow::GetStandHelper() {
  const InventoryEntry& pinned = CursorManager::pinnedItem;
  // A pinned item named Egg looks for StandHelper_Egg; with nothing pinned, or no helper of that
  // name, the low one serves.
  const Ref<Object>* own = pinned ? helpers.Find("StandHelper_" + pinned->name) : nullptr;
  return own ? *own : GetStandHelperLow();
}

InventoryEntry item_1_04F_Hollow::AutoPinningItem() {
  const Ref<AItem> wanted = scene->Item(Bird()->OnFearedByBeeInProgress ? "Egg" : "Stick");
  return wanted->IsCarried() && wanted->commonTargetItem == this ? wanted->inventoryItemData : nullptr;
}

Sequence item_1_04F_Hollow::LookInside() {
  const Ref<AnimationsFramework> boy = Boy()->animations;
  boy->Once("look_hollow");
  co_await Seconds(1);
  HeadLight()->StartScale(0, kLightChange);
  // Waking half a second early lets the light finish growing just as the look ends.
  co_await boy->ToEnd({.endEarly = kLightChange});
  HeadLight()->StartScale(11, kLightChange);
  co_await Seconds(1.2f);
  // The count is stored, so he is amazed only the first time, even after a reload.
  if (lookCount == 0) co_await boy->Play("wow");
  ++lookCount;
}

DESCRIBE(item_1_04F_Hollow, AItem) { STORED(lookCount); }

void item_1_04F_UpperHollow::RegisterItem() {
  lightManager->StartScale(0, 0);
  lightManager->StartFadeOut(0);
}

Sequence item_1_04F_UpperHollow::HeadAnimationSequenceCoroutine() {
  lightManager->StartFadeIn(0);
  lightManager->StartScale(10, kLightChange);
  co_await animations->Play("use_head", {.endEarly = kLightChange});
  lightManager->StartScale(0, kLightChange);
  co_await Seconds(kLightChange);
  lightManager->StartFadeOut(0);
}

void item_1_04F_UpperHollow::SpillNest() {
  // The state is read before OnEmptyNest clears it. An empty nest drops nothing but is still
  // reset.
  if (!Nest()->IsEmpty())
    animations->OnceFromStartPose(Nest()->HasEgg() ? "fall_from_nest_egg" : "fall_from_nest_ball");
  Nest()->OnEmptyNest();
}

bool item_1_04F_UpperHollow::IsRolling() const {
  const std::string_view playing = animations->Playing();
  return playing.starts_with("use_egg_") || playing.starts_with("use_ball_");
}

REGISTER(item_1_04F_UpperHollow, AItem);

void RollingItem::RegisterItem() {
  // With the word egg, the names become hide_egg, add_inventory_egg, start_upper_hollow_egg,
  // remove_egg and remove_egg2, so the word must match the animations' events.
  OnBoyEvent("hide_" + word_, this, &AItem::HideAndDisable);
  OnBoyEvent("add_inventory_" + word_, this, [this] {
    Globals::SetBlockSave(false);
    AddToInventory();
  });
  OnBoyEvent("start_upper_hollow_" + word_, this, Locked(&RollingItem::RollAlongBranch));

  const Ref<AnimationsFramework> hollow = UpperHollow()->animations;
  hollow->AddEventCallback("remove_" + word_, this, &RollingItem::OnFallFromTheBranch);
  hollow->AddEventCallback("remove_" + word_ + "2", this, &RollingItem::OnFallFromTheNest);
}

void RollingItem::LeaveInventoryAtOnce() {
  InventoryManager::RemoveInventoryItem(inventoryItemData, InventoryManager::Removal::Immediately);
}

Sequence RollingItem::PushIntoHollow() {
  // A checkpoint taken while it is inside the tree would lose it.
  Globals::SetBlockSave(true);
  LeaveInventoryAtOnce();
  co_await BoyActs(word_ + "_use");
}

Sequence RollingItem::RollAlongBranch() {
  // Bird on the perch and nest empty gives _heavy; perch with a full nest, or bird on the nest,
  // gives _medium; anything else gives _light. Both facts are read before the wait, so a change
  // during the roll does not alter the ending.
  const bool bentRightDown = Bird()->IsOnPerch();
  const bool reachesNest = bentRightDown && Nest()->IsEmpty();
  const char* load = reachesNest ? "_heavy" : bentRightDown || Bird()->IsOnNest() ? "_medium" : "_light";
  co_await UpperHollow()->animations->PlayFromStartPose("use_" + word_ + load);
  // Lifted before ComeToRestInNest, because the egg saves the game there.
  Globals::SetBlockSave(false);
  if (reachesNest) co_await ComeToRestInNest();
}

void RollingItem::Land() {
  object->SetPosition(scene->Helper("FallenBallHelper")->Position());
  // The puppet goes back to its start pose as the real object takes over at the landing place.
  UpperHollow()->animations->SetStartPose();
}

void RollingItem::OnFallFromTheBranch() {
  Land();
  HideAndDisable();
  InventoryManager::AddNewInventoryItem(inventoryItemData);
}

void RollingItem::OnFallFromTheNest() {
  Land();
  ShowAndEnable();
}

REGISTER(RollingItem, AItem);
