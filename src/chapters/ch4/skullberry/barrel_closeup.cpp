/*
 * Takes the faucet and the watering can from where he finds them to the barrel's close-up, and the
 * filled can on to the skullberry. Taps change an item's state or run a locked sequence, and
 * events in his animations take the things out of the room and into the inventory. A use on either
 * barrel ends at the close-up's barrel, which keeps whether the faucet is attached and the can
 * filled. The faucet has to be attached first, or the can stays empty. Restores rebuild poses,
 * colliders and the can's icon and target from the stored flags and states.
 */
#include "chapters/ch4/skullberry/barrel_closeup.h"

#include "chapters/ch4/skullberry/barrel.h"
#include "chapters/ch4/skullberry/ground.h"
#include "chapters/ch4/skullberry/skullberry_level.h"
#include "chapters/ch4/skullberry/vomit.h"

namespace {

constexpr char kHintBathtub[] = "image_4_04B_hint04_bathtub_vomit";
constexpr char kHintCan[] = "image_4_04B_hint05_watering_can";
constexpr char kHintTap[] = "image_4_04B_hint06_tap";
constexpr char kHintTapUse[] = "image_4_04B_hint07_tap_use";
constexpr char kHintFill[] = "image_4_04B_hint08_fill_can";
// He looks into the barrel in the main room, and the close-up has faded in by then.
constexpr float kLookIn = 2;

Ref<item_4_04B_Barrel> LyingBarrel() { return MainRoom()->Item<item_4_04B_Barrel>("Barrel"); }
// The faucet and the can belong to the main room, so they fetch the close-up's barrel through its
// subroom, whichever of the two rooms he is in.
Ref<item_4_04B_A_Barrel> BarrelSeenFromAbove() {
  return Subroom("Subroom_A_Barrel")->Item<item_4_04B_A_Barrel>("Barrel");
}
bool IsKillingHim() { return MainRoom()->Item<item_4_04B_Vomit>("Vomit")->isKillingGlimkin; }

// A carried thing used on a barrel: true for the close-up's, and for the main room's once it lies; false for the
// hanging one; nothing for any other target.
std::optional<bool> BarrelTakes(Ref<AItem> target) {
  if (target.Is<item_4_04B_A_Barrel>()) return true;
  if (target.Is<item_4_04B_Barrel>())
    return target.As<item_4_04B_Barrel>()->IsIn(item_4_04B_Barrel::State::BarrelOnTheGround);
  return std::nullopt;
}

// The spider's body, on the ground or on the glass, and not the rolling head.
bool InTheSpidersBody() {
  return Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Walk || Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Spider;
}

}  // namespace

// The faucet

void item_4_04B_Faucet::AwakeItem() { colliders = object->Child("Collider")->GetAll<PickCollider>(); }

void item_4_04B_Faucet::RegisterItem() {
  ground = MainRoom()->Item<item_4_04B_Ground>("Ground");
  ChangeState(State::InPipe);
}

Ref<Object> item_4_04B_Faucet::GetStandHelper() {
  // Tapped from the panes, he jumps down first, and the ground walks him on to it.
  const Ref<Object> spiderStand = helpers["StandHelperSpider"];
  // The result serves only as a yes or no here. Once he may go on, the shape he is in picks the
  // place below: the spider's stand for walking or climbing, the other for the rolling head.
  if (!ground->StandOnTheGround(this, spiderStand)) return nullptr;
  return InTheSpidersBody() ? spiderStand : helpers["StandHelperRoll"];
}

void item_4_04B_Faucet::InPipe_Enter() {
  // Collider 0 is tapped while it sits in the pipe, collider 1 once it has been knocked out.
  // Knocking it out and restoring it on the ground both swap the pair.
  colliders.at(0)->SetEnabled(true);
  colliders.at(1)->SetEnabled(false);
  animations->Loop("idle");
}

void item_4_04B_Faucet::OnTargetCollect() {
  // A state change is what starts the knock and the take, through the state's Enter. Two taps
  // while walking therefore go from InPipe to CanBeTaken to Taken; in any other shape a faucet on
  // the ground ignores the tap.
  if (Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Walk) {
    if (IsIn(State::InPipe)) {
      ChangeState(State::CanBeTaken);
    } else if (IsIn(State::CanBeTaken)) {
      ChangeState(State::Taken);
    }
  } else if (IsIn(State::InPipe)) {
    RunLocked(LookAfraidSequejncecoroutine());
  }
}

// The head alone can only nudge it.
Sequence item_4_04B_Faucet::LookAfraidSequejncecoroutine() {
  const Ref<AnimationsFramework> head = Boy()->MoveSystem()->GetActiveAnimation();
  co_await head->Play("tap_use");
  // Another animation may have started on the head during the wait. The pose is reset only if
  // nothing is playing or it is still the nudge, so that a newer animation is not cut off.
  if (head->CurrentAnimationName().empty() || head->IsPlaying("tap_use")) head->SetStartPose();
}

// He knocks it out of its pipe. Nothing of it while the vomit is killing him.
Sequence item_4_04B_Faucet::CanBeTaken_Enter() {
  // A restore enters this state with onGround already set, and leaves here without making him
  // knock the faucet out again.
  if (onGround || IsKillingHim()) co_return;
  actionWithFaucetInProgress = true;
  {
    const InputLock lock;
    // The handler is set before the animation that fires it. The faucet's own fall then runs from
    // that event, beside his movement and not after it.
    SetBoyEvent("tap_touch", this, &item_4_04B_Faucet::TapTouchEvent);
    BoyRests();
    co_await BoyPlays("tap_use");
    BoyLoops("idle");
    co_await EndOfFrame();
  }
  // The inner block has ended by now, so its input lock is already released.
  ForgetHint(kHintTap);
  onGround = true;
  actionWithFaucetInProgress = false;
}

void item_4_04B_Faucet::TapTouchEvent() { RunLocked(TapTouchSequenceCoroutine()); }

Sequence item_4_04B_Faucet::TapTouchSequenceCoroutine() {
  colliders.at(0)->SetEnabled(false);
  colliders.at(1)->SetEnabled(true);
  co_await animations->Play("touch");
}

Sequence item_4_04B_Faucet::Taken_Enter() {
  if (IsKillingHim()) co_return;
  actionWithFaucetInProgress = true;
  {
    const InputLock lock;
    SetBoyEvent("tap_add", this, &item_4_04B_Faucet::HideAndDisable);
    SetBoyEvent("tap_add_inventory", this, &item_4_04B_Faucet::AddToInventory);
    co_await BoyPlays("tap_take");
    co_await EndOfFrame();
  }
  Globals::SaveGame("FaucetTaken");
  actionWithFaucetInProgress = false;
}

bool item_4_04B_Faucet::OnUse(Ref<AItem> target) {
  // No barrel at all and a barrel still hanging are refused alike: value_or turns the empty answer
  // into false.
  if (!target || !BarrelTakes(target).value_or(false)) return false;
  BarrelSeenFromAbove()->FaucetUse(this);
  return true;
}

// A faucet restored on the ground lies there again; one restored taken stays with him, or in the barrel.
void item_4_04B_Faucet::OnDeserialized() {
  if (onGround && !IsIn(State::Taken)) RunRestoring(this, RestoreOnGroundCoroutine());
}

Sequence item_4_04B_Faucet::RestoreOnGroundCoroutine() {
  SpeedUpAnimation();
  animations->Once("touch");
  colliders.at(0)->SetEnabled(false);
  colliders.at(1)->SetEnabled(true);
  co_await animations->ToEnd();
  SlowDownAnimation();
  // The change comes last, when the fall has been replayed and the colliders swapped; onGround,
  // still set from the save, keeps the state's Enter from doing anything more.
  ChangeState(State::CanBeTaken);
}

DESCRIBE(item_4_04B_Faucet, AItem) {
  STORED(onGround);
  FIELD(actionWithFaucetInProgress);
  STATES(InPipe, CanBeTaken, Taken);
}

// The watering can

void item_4_04B_WateringCan::RegisterItem() { ChangeState(State::Cocoon); }

void item_4_04B_WateringCan::Cocoon_Enter() { animations->Loop("cocoon_idle"); }

// It stands on the soil: tapped from the panes, he jumps down first, and the ground walks him on to it.
Ref<Object> item_4_04B_WateringCan::GetStandHelper() {
  return MainRoom()->Item<item_4_04B_Ground>("Ground")->StandOnTheGround(Ref<AItem>(this), helpers["StandHelper"]);
}

void item_4_04B_WateringCan::OnTargetCollect() {
  if (IsIn(State::Cocoon)) {
    RunLocked(CocoonTouchSequenceCoroutine());
  } else if (IsIn(State::WateringCan)) {
    RunLocked(TargetCollectSequenceCoroutine());
  }
}

// He prods the cocoon; it only wobbles.
Sequence item_4_04B_WateringCan::CocoonTouchSequenceCoroutine() {
  SetBoyEvent("cocoon_touch", this, &item_4_04B_WateringCan::CocoonTouchEvent);
  co_await BoyPlays("cocoon_touch");
  BoyRests();
}

// Run on its own, so the cocoon wobbles while his prodding animation goes on.
void item_4_04B_WateringCan::CocoonTouchEvent() { Run(HitSequenceCoroutine()); }

Sequence item_4_04B_WateringCan::HitSequenceCoroutine() {
  animations->SetStartPose();
  co_await animations->Play("cocoon_hit");
  animations->Loop("cocoon_idle");
}

Sequence item_4_04B_WateringCan::TargetCollectSequenceCoroutine() {
  // The take has two steps, each on its own event: the first empties the can's place in the room,
  // the second puts it into the inventory.
  SetBoyEvent("watering_can_add", this, &item_4_04B_WateringCan::HideWateringCan);
  SetBoyEvent("watering_can_add_inventory", this, &item_4_04B_WateringCan::AddCanToInventory);
  ForgetHint(kHintCan);
  co_await BoyPlays("watering_can_take");
  BoyRests();
}

// The vomit dissolves the cocoon, shot straight down by the bathtub or not: either way its hint is done with.
Sequence item_4_04B_WateringCan::CocoonVomited_Enter() {
  if (canBeTaken) co_return;
  {
    const InputLock lock;
    // Not to be tapped while the cocoon dissolves. The state that allows the take follows only at
    // the end, after the half second's pause.
    Disable();
    if (const Ref<Object> cocoon = object->FindChild("ColliderCocoon")) cocoon->SetActive(false);
    co_await animations->Play("cocoon_vomit");
    animations->Loop("idle");
    Enable();
    canBeTaken = true;
    ForgetHint(kHintBathtub);
    co_await Seconds(0.5f);
    co_await EndOfFrame();
  }
  ChangeState(State::WateringCan);
}

void item_4_04B_WateringCan::HideWateringCan() {
  animations->StopAnimations(0);
  animations->Once("empty");
  Disable();
  // The two flags swap here, so a restore finds either an opened can that still stands there or
  // one that is gone, and not both.
  canBeTaken = false;
  isTaken = true;
  Run(SaveWhenCarried());
}

// His take may still be cut short between its two events: only a can that he carries is saved.
Sequence item_4_04B_WateringCan::SaveWhenCarried() {
  do {
    // Waits at least one frame, then for as long as the inventory event has not set inInventory.
    // If that event does not come, nothing is saved.
    co_await NextFrame();
  } while (!inInventory);
  Globals::SaveGame("WateringCanTaken");
}

void item_4_04B_WateringCan::AddCanToInventory() {
  AddToInventory();
  ObstacleNamed("WateringCanObstacle")->SetEnabled(false);
  inInventory = true;
}

bool item_4_04B_WateringCan::OnUse(Ref<AItem> target) {
  if (!target) return false;
  // The condition asks whether the target is a barrel, not whether it takes the can. A hanging
  // barrel thus returns false here, while any other target goes on to the skullberry's check.
  if (const std::optional<bool> barrel = BarrelTakes(target)) {
    if (*barrel) BarrelSeenFromAbove()->WateringCanUse(this);
    return *barrel;
  }
  if (target != MainRoom()->Npc("Skullberry")) return false;
  // Filling is recorded in the close-up barrel's filledCan and leaves the can's own state as it
  // was, so both are asked.
  if (!IsIn(State::WateringCanFull) && !BarrelSeenFromAbove()->filledCan) return false;
  const Ref<scene_4_04B_Skullberry> room = MainRoom<scene_4_04B_Skullberry>();
  room->RunLocked(room->FinalSequenceCoroutine());
  return true;
}

void item_4_04B_WateringCan::OnDeserialized() {
  if (isTaken || canBeTaken) {
    if (const Ref<Object> cocoon = object->FindChild("ColliderCocoon")) cocoon->SetActive(false);
  }
  if (isTaken) {
    animations->StopAnimations(0);
    animations->Once("empty");
    Disable();
  } else if (canBeTaken) {
    RunRestoring(this, RestoreOpenedCoroutine());
  }
}

Sequence item_4_04B_WateringCan::RestoreOpenedCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("cocoon_vomit");
  animations->Loop("idle");
  SlowDownAnimation();
  // Goes straight to the state that can be collected, past CocoonVomited, whose Enter would lock
  // the input and play the dissolving at its normal speed.
  ChangeState(State::WateringCan);
}

DESCRIBE(item_4_04B_WateringCan, AItem) {
  STORED(canBeTaken);
  STORED(isTaken);
  FIELD(inInventory);
  STATES(Cocoon, CocoonVomited, WateringCan, WateringCanFull);
}

// The close-up

void scene_4_04B_A_Barrel::AwakeScene() { glimkinAnimations = AnimationsOf("skel_4_04B_A_glimkin"); }

void scene_4_04B_A_Barrel::OnStart() {
  SubGameScene::OnStart();
  glimkinAnimations->Loop("idle");
}
REGISTER(scene_4_04B_A_Barrel, SubGameScene);

void item_4_04B_A_Barrel::AwakeItem() {
  const std::vector<Ref<PickCollider>> shapes = object->Child("Collider")->GetAll<PickCollider>();
  // The order in the level matters: the first shape serves the bare barrel, the second the barrel
  // with the faucet on it.
  barrelCollider = shapes.at(0);
  faucetCollider = shapes.at(1);
  iconWateringCanFullfilledSprite = Sprite::Load(kFullCanIcon);
}

void item_4_04B_A_Barrel::RegisterItem() {
  onClick.Add(this, &item_4_04B_A_Barrel::OnClick);
  // Copied from the scene, so the scene's AwakeScene has to have found them before this item
  // registers.
  gkAnimations = scene.As<scene_4_04B_A_Barrel>()->glimkinAnimations;
  ChangeState(State::Barrel);
}

void item_4_04B_A_Barrel::Barrel_Enter() {
  barrelCollider->SetEnabled(true);
  faucetCollider->SetEnabled(false);
}

void item_4_04B_A_Barrel::BarrelWithFaucet_Enter() {
  barrelCollider->SetEnabled(false);
  faucetCollider->SetEnabled(true);
}

void item_4_04B_A_Barrel::OnClick() { RunLocked(TouchSequenceCoroutine()); }

Sequence item_4_04B_A_Barrel::TouchSequenceCoroutine() {
  co_await gkAnimations->Play("barrel_touch");
  gkAnimations->Loop("idle");
}

// Used on the barrel in the main room, he looks in first, and it goes on here.
Sequence item_4_04B_A_Barrel::LookInFromTheMainRoom() {
  // Already in the close-up, there is nothing to wait for, and the use starts at once.
  if (scene->IsCurrent()) co_return;
  // Started but not awaited: the caller goes on after a fixed time, which has to cover his look
  // and the fade.
  Run(LyingBarrel()->TargetOnTheGroundSequenceCoroutine());
  co_await Seconds(kLookIn);
}

void item_4_04B_A_Barrel::FaucetUse(Ref<item_4_04B_Faucet> faucet) { RunLocked(FaucetUseSequencecoroutine(faucet)); }

Sequence item_4_04B_A_Barrel::FaucetUseSequencecoroutine(Ref<item_4_04B_Faucet> faucet) {
  co_await LookInFromTheMainRoom();
  gkAnimations->SetStartPose();
  co_await gkAnimations->Play("tap_attach");
  gkAnimations->Loop("idle_tap");
  faucet->RemoveFromInventory();
  ForgetHint(kHintTapUse);
  // This state swaps the colliders, lets a later use of the can fill it, and tells a restore that
  // the faucet is attached.
  ChangeState(State::BarrelWithFaucet);
}

void item_4_04B_A_Barrel::WateringCanUse(Ref<item_4_04B_WateringCan> can) {
  RunLocked(WateringCanUseSequencecoroutine(can));
}

// Without the faucet he only tips the empty can over the barrel.
Sequence item_4_04B_A_Barrel::WateringCanUseSequencecoroutine(Ref<item_4_04B_WateringCan> can) {
  co_await LookInFromTheMainRoom();
  // Read once, after the look-in, and kept: the choice of animation and the steps after the wait
  // must follow the same answer.
  const bool withFaucet = IsIn(State::BarrelWithFaucet);
  // Out of the inventory while he handles it, and added again after the animation; a filled can
  // gets its new icon in between.
  can->RemoveFromInventory();
  gkAnimations->SetStartPose();
  if (withFaucet) {
    gkAnimations->Once("watering_can_fill");
    can->inventoryItemData->iconSprite = iconWateringCanFullfilledSprite;
    // From here on the can is meant for the skullberry, so AutoPinningItem no longer offers it for
    // this barrel.
    can->commonTargetItem = MainRoom()->Npc("Skullberry");
    Disable();
    LyingBarrel()->Disable();
    filledCan = true;
  } else {
    gkAnimations->Once("watering_can_use");
  }
  co_await Seconds(gkAnimations->DurationToAnimationEnd());
  can->AddToInventory();
  gkAnimations->Loop("idle");
  // A tipped empty can is back in the inventory with nothing recorded, so he can try again once
  // the faucet is on.
  if (!withFaucet) co_return;
  ForgetHint(kHintFill);
  ReturnToMainRoom();
  Globals::SaveGame("FillWateringCan");
}

std::shared_ptr<InventoryItemData> item_4_04B_A_Barrel::AutoPinningItem() {
  const Ref<AItem> faucet = MainRoom()->Item("Faucet");
  // The faucet goes first, even if a thing picked up later also belongs here. Otherwise the search
  // runs from the back: with A, B and C carried, and A and B meant for this barrel, it gives B.
  if (faucet->IsCarried() && faucet->commonTargetItem == this) return faucet->inventoryItemData;
  const auto& carried = InventoryManager::inventoryItemsList;
  const auto last = std::ranges::find_if(carried.rbegin(), carried.rend(), [this](const InventoryEntry& entry) {
    return entry->item && entry->item->commonTargetItem == this;
  });
  return last == carried.rend() ? nullptr : *last;
}

void item_4_04B_A_Barrel::OnDeserialized() {
  if (IsIn(State::BarrelWithFaucet)) {
    gkAnimations->SetStartPose();
    gkAnimations->Once("tap_attach");
    gkAnimations->SetTimeScale(0.5f);
  }
  if (!filledCan) return;
  const Ref<AItem> can = MainRoom()->Item("WateringCan");
  // Taken out, given the full icon and put back, as when he filled it. The can's own description
  // lists neither icon nor target, so both are set again from filledCan.
  InventoryManager::RemoveInventoryItem(can->inventoryItemData, InventoryManager::Removal::Immediately);
  can->inventoryItemData->iconSprite = iconWateringCanFullfilledSprite;
  can->AddToInventory();
  can->commonTargetItem = MainRoom()->Npc("Skullberry");
}

DESCRIBE(item_4_04B_A_Barrel, AItem) {
  STORED(filledCan);
  STATES(Barrel, BarrelWithFaucet);
}
