/*
 * Takes the can through its three states, from the right pot to the ground, to the faucet and on
 * to the strawberry, whose revival leads out of the memory. The sequences mostly play one of the
 * grandfather's animations, while handlers registered for events in RegisterItem do what must
 * happen partway through: hiding the can, moving it in and out of the inventory, running the
 * water, starting the bloom. The can's state decides where he stands, what a tap on it does and
 * what watering does. The fall and the child's cry run side by side and meet at the "WaterCanFall"
 * checkpoint.
 */
#include "chapters/ch4/strawberries/strawberries.h"

namespace {

constexpr float kFallenZ = -5.25f;
constexpr char kFullIcon[] = "InventoryIcons/4_03F_WateringStrawberries/inventory_4_03F_watering_can_full";

Ref<AItem> Child() { return MainRoom()->Npc("Glimkin"); }

}  // namespace

// The brass faucet over the trough. Without the can he only lets it run a little, for nothing.
class item_4_03F_Faucet : public AItem {
 public:
  void RegisterItem() override {
    OnBoyEvent("faucet_empty_start", this, [this] { animations->Once("water_empty"); });
    OnBoyEvent("faucet_vessel_start", this, [this] { animations->Once("water_can"); });
    onTarget.Add(this, Locked(&item_4_03F_Faucet::TargetSequenceCoroutine));
  }

 private:
  Sequence TargetSequenceCoroutine() {
    co_await Boy()->animations->Play("faucet_use");
    Boy()->animations->SetStartPose();
  }
};
REGISTER(item_4_03F_Faucet, AItem);

// The withered strawberry in its pot, which the full can brings back to life. Its revival ends the memory.
class item_4_03F_Strawberry : public AItem {
 public:
  void RegisterItem() override {
    OnBoyEvent("strawberry_bloom", this, [this] { Run(WateringSequenceCoroutine()); });
    // The strawberry's own animation gives the cue for the ending, so the final laugh does not
    // wait for "revive" to finish.
    animations->AddEventCallback("make_grandpa_happy", this, [this] { RunLocked(FinalLaughSequenceCoroutine()); });
    onTarget.Add(this, Locked(&item_4_03F_Strawberry::PokeSequenceCoroutine));
  }

 private:
  static constexpr float kHappyTime = 5;

  Sequence PokeSequenceCoroutine() {
    co_await Boy()->animations->Play("poke_strawberry");
    Boy()->animations->SetStartPose();
  }

  Sequence WateringSequenceCoroutine() { co_await animations->Play("revive"); }

  // Neither loop is ended here: the bubble's scene stops both animations when it begins to fade
  // in. While "play_laugh" runs, the child's own play loop holds back.
  Sequence FinalLaughSequenceCoroutine() {
    Child()->animations->Loop("play_laugh");
    Boy()->StopMove();
    Boy()->animations->Loop("happy");
    co_await Seconds(kHappyTime);
    EnterSubroom("Subroom_Bubble");
  }
};
REGISTER(item_4_03F_Strawberry, AItem);

void item_4_03F_WateringCan::AwakeItem() {
  colliders_ = {object->Child("Collider/Hanging"), object->Child("Collider/OnGround")};
  colliders_[1]->SetActive(false);
  wateringCanOnGroundObstacle = World::Get("WateringCanOnGroundObstacle");
  iconFullOfWaterSprite = Sprite::Load(kFullIcon);
}

void item_4_03F_WateringCan::RegisterItem() {
  animations->AddEventCallback("hit_glimkin", this, &item_4_03F_WateringCan::HitGlimkinEvent);
  OnBoyEvent("watering_can_remove", this, &item_4_03F_WateringCan::HideWithSetStartPose);
  OnBoyEvent("watering_can_add_inventory", this, [this] { AddToInventory(); });
  OnBoyEvent("watering_can_remove_from_inventory", this, [this] { RemoveFromInventory(); });
  OnBoyEvent("watering_can_full_add_inventory", this, &item_4_03F_WateringCan::AddFullWaterCanEvent);
  OnBoyEvent("watrering_can_add", this, &item_4_03F_WateringCan::ShowFullWaterCanEvent);
  wateringCanOnGroundObstacle->SetActive(false);
  ChangeState(State::OnHangingPot);
}

Ref<Object> item_4_03F_WateringCan::GetStandHelper() {
  return helpers[GetState<State>() == State::OnHangingPot ? "StandHelperHanging" : "StandHelperOnGround"];
}

void item_4_03F_WateringCan::OnTargetCollect() {
  if (GetState<State>() == State::OnHangingPot) {
    RunLocked(OnTryReachCollectSequenceCoroutine());
  } else {
    RunLocked(OnTargetCollectSequenceCoroutine());
  }
}

// The state stays OnHangingPot, so he can try, and fail, as often as he is asked.
Sequence item_4_03F_WateringCan::OnTryReachCollectSequenceCoroutine() {
  co_await Seconds(0.1f);
  Boy()->StopMove();
  co_await Boy()->animations->Play("reach_watering_can");
}

Sequence item_4_03F_WateringCan::OnTargetCollectSequenceCoroutine() {
  // Taken before "WaterCanFall" is written, it would be stored neither lying nor carried: he waits for it.
  while (fallUnsettled_) co_await NextFrame();
  // Disabled before the animation, so that a second tap cannot start another take.
  Disable();
  co_await Boy()->animations->Play("watering_can_take");
  wateringCanOnGroundObstacle->SetActive(false);
  ForgetHint("image_4_03F_hint03_pickup_watering_can");
}

// With the moth-dog's flight of 9 s the can waits 8.85 s and then falls. The flag goes up before
// that wait, so it covers the whole fall.
Sequence item_4_03F_WateringCan::FallSequenceCoroutine(float flyTime) {
  fallUnsettled_ = true;
  co_await Seconds(flyTime - 0.15f);
  object->Get<BoneFollower>()->SetEnabled(false);
  co_await animations->Play("fall");
  // Nothing is awaited from here on, so when the cry's sequence next looks and finds Empty, the
  // colliders, the obstacle and the position are already set for a can on the ground.
  ChangeState(State::Empty);
  colliders_[0]->SetActive(false);
  colliders_[1]->SetActive(true);
  wateringCanOnGroundObstacle->SetActive(true);
  object->SetPosition(Globals::Vector3WithZ(object->Position(), kFallenZ));
  ForgetHint("image_4_03F_hint02_spit_bug");
}

void item_4_03F_WateringCan::HitGlimkinEvent() { Run(HitGlimkinSequenceCoroutine()); }

Sequence item_4_03F_WateringCan::HitGlimkinSequenceCoroutine() {
  // The flag serves one replay: the event uses it up, and neither cry nor save follows.
  if (isDeserializing) {
    isDeserializing = false;
    co_return;
  }
  co_await Child()->animations->Play("play_hurt");
  // The checkpoint holds the can lying on the ground: the fall may still be ending when the child's cry has.
  while (!IsIn(State::Empty)) co_await NextFrame();
  Globals::SaveGame("WaterCanFall");
  // Lowered only after the save, since this lets a waiting take go ahead.
  fallUnsettled_ = false;
}

// True means that a sequence was started, even if the can is empty at the strawberry; no target,
// or any other, gives false.
bool item_4_03F_WateringCan::OnUse(Ref<AItem> targetItem) {
  if (!targetItem) return false;
  if (targetItem.Is<item_4_03F_Faucet>()) {
    RunLocked(UseOnFaucetSequenceCoroutine());
    return true;
  }
  if (targetItem.Is<item_4_03F_Strawberry>()) {
    RunLocked(UseOnStrasberrySequenceCoroutine());
    return true;
  }
  return false;
}

Sequence item_4_03F_WateringCan::UseOnFaucetSequenceCoroutine() {
  co_await Boy()->animations->Play("watering_can_use_faucet");
  ChangeState(State::Full);
  // With the faucet disabled, the can is filled only once.
  MainRoom()->Item("Faucet")->Disable();
  commonTargetItem = MainRoom()->Item("Strawberry");
  ForgetHint("image_4_03F_hint04_pickup_fill_can");
}

Sequence item_4_03F_WateringCan::UseOnStrasberrySequenceCoroutine() {
  // An empty can changes nothing, and he may still go and fill it.
  if (GetState<State>() == State::Empty) {
    co_await Boy()->animations->Play("watering_can_use_empty");
    co_return;
  }
  // The memory runs to its end from here: nothing gives this back.
  CursorManager::SetShowCursor(false);
  co_await Boy()->animations->Play("watering_can_use_full");
}

void item_4_03F_WateringCan::HideWithSetStartPose() {
  Hide();
  animations->SetStartPose();
}

void item_4_03F_WateringCan::AddFullWaterCanEvent() {
  // The icon is changed first, so that the can is added already showing full.
  inventoryItemData->iconSprite = iconFullOfWaterSprite;
  AddToInventory();
}

// He sets the full can down by the strawberry.
void item_4_03F_WateringCan::ShowFullWaterCanEvent() {
  RemoveFromInventory();
  const Ref<Object> helper = MainRoom()->Helper("ShowFullWaterCanHelper");
  object->SetPosition(helper->Position());
  object->SetLocalScale(helper->LocalScale());
  object->SetLocalRotation(helper->LocalRotation());
  Show();
  // It stays in view, but can no longer be picked up.
  Disable();
}

void item_4_03F_WateringCan::OnDeserialized() {
  if (GetState<State>() != State::Empty) return;
  SpeedUpAnimation();
  // Raised before the animation starts, so that its "hit_glimkin" event already finds it set.
  isDeserializing = true;
  animations->Once("fall");
  SlowDownAnimation();
}

DESCRIBE(item_4_03F_WateringCan, AItem) { STATES(OnHangingPot, Empty, Full); }
