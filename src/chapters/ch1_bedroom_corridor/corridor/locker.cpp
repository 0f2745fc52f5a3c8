/*
 * Carries the player from the picture to the oil can: the picture uncovers the key, the key
 * unlocks the right door of the shoe locker, that door frees the left one, and the left one gives
 * access to the can. The locker exists twice, as an item in the corridor and as a close view in a
 * subroom, and the right door keeps the two in step. In the close view one puppet plays the
 * animations for both doors and the can. Stored flags are raised early and checked on entering a
 * state, so a restored game shows the result without repeating the scene.
 */
#include "chapters/ch1_bedroom_corridor/corridor/collectables.h"
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"

class scene_1_02_B_Locker : public SubGameScene {
 public:
  // One puppet: his hand, both doors and what is behind them.
  Ref<AnimationsFramework> glimkinAnimations;

  void OnStart() override { glimkinAnimations = AnimationsOf("skel_1_02_B_glimkin"); }
};
REGISTER(scene_1_02_B_Locker, SubGameScene);

namespace {

Ref<scene_1_02_B_Locker> LockerView() { return Subroom<scene_1_02_B_Locker>(); }
Ref<AnimationsFramework> Puppet() { return LockerView()->glimkinAnimations; }

// For gestures that leave nothing changed, since the puppet goes back to its start pose. Doors
// that stay open are played directly, without this.
Sequence PuppetActs(std::string animation) {
  co_await Puppet()->Play(animation);
  Puppet()->SetStartPose();
}

// They stand where an open door hangs.
void SetFakeColliders(const AItem& door, bool active) {
  // Children are found by the start of their name, so FakeCollider and FakeCollider2 both count. A
  // new collider needs that prefix to be switched.
  for (const Ref<Object>& child : door.object->Children()) {
    if (child->name.starts_with("FakeCollider")) child->SetActive(active);
  }
}

// Both kinds of oil can share this. The inventory changes on events in his animation, so the can
// appears there at the moment he takes it and leaves when he uses it.
void HearOilCanEvents(AItem* can) {
  OnBoyEvent("oilcan_add_inventory", can, &AItem::AddToInventory);
  OnBoyEvent("oilcan_remove", can, &AItem::HideAndDisable);
  OnBoyEvent("oilcan_remove_inventory", can, &AItem::RemoveFromInventory);
}

}  // namespace

class item_1_02_PictureKey : public AItem {
 public:
  enum class State { Picture, RevealKey };

  bool revealedKey = false;

  void RegisterItem() override {
    OnBoyEvent("painting_move", this, Locked(&item_1_02_PictureKey::MoveEvent));
    ChangeState(State::Picture);
    onTarget.Add(this, [this] { ChangeState(State::RevealKey); });
  }
  void OnDeserialized() override {
    if (revealedKey) SkipToEndOf("move");
  }

  void Picture_Enter() { animations->Loop("idle"); }
  void RevealKey_Enter() {
    // The flag is stored, so entering this state again with the picture already moved does not
    // replay the scene.
    if (!revealedKey) RunLocked(Reveal());
  }

 private:
  Sequence Reveal() {
    co_await BoyActs("painting_use");
    Disable();
    // The key can be reached only from here on, after the picture has been disabled and no longer
    // takes the click.
    scene->Item("Key")->Enable();
    revealedKey = true;
  }

  Sequence MoveEvent() { co_await animations->Play("move"); }
};
DESCRIBE(item_1_02_PictureKey, AItem) {
  STORED(revealedKey);
  STATES(Picture, RevealKey);
}

// The shoe locker as it stands in the corridor.
class item_1_02_Locker : public AItem {
 public:
  void RegisterItem() override {
    Hide(kOpen);
    onTarget.Add(this, Locked(&item_1_02_Locker::LookIntoSequenceCoroutine));
  }

  void OpenLocker() {
    Show(kOpen);
    Hide(kShut);
  }

  // Public because the right door also runs it, to bring up the close view when the key is used
  // from the corridor.
  Sequence LookIntoSequenceCoroutine() {
    co_await Boy()->animations->PlayFromStartPose("locker_look");
    EnterSubroom("Subroom_B_Locker");
  }

 private:
  static constexpr char kShut[] = "szafka na buty";
  static constexpr char kOpen[] = "szafka na buty_otwarta";
};
REGISTER(item_1_02_Locker, AItem);

// The door with the lock.
class item_1_02_B_RightDoor : public AItem {
 public:
  enum class State { Opened, UseKey, Closed };

  bool isOpened = false;
  bool isKeyUsed = false;

  void RegisterItem() override {
    ChangeState(State::Closed);
    onClick.Add(this, &item_1_02_B_RightDoor::OnClick);
  }
  void OnDeserialized() override {
    if (!isOpened) return;
    // The animation is started but not awaited, and StandOpen follows at once, so the restored
    // door is out of play without a locked scene.
    Puppet()->Once("door2_open");
    StandOpen();
  }

  void Closed_Enter() { SetFakeColliders(*this, false); }
  void UseKey_Enter() {
    if (!isKeyUsed) RunLocked(Unlock());
  }
  void Opened_Enter() {
    if (!isOpened) RunLocked(Open());
  }

 private:
  static Ref<item_1_02_Locker> Locker() { return MainRoom()->Item<item_1_02_Locker>(); }

  void OnClick() {
    // UseKey is the state of a door that has been unlocked but not yet opened. The key only gets
    // it this far, and one more click opens it.
    if (IsIn(State::UseKey)) {
      ChangeState(State::Opened);
    } else {
      RunLocked(PuppetActs("door2_open_fail"));
    }
  }

  Sequence Unlock() {
    // Raised before the first wait, so entering UseKey again while the scene runs does not start a
    // second one.
    isKeyUsed = true;
    // The key may have been used on the locker in the corridor. Then he looks inside first, and
    // two seconds pass for the view to change before the key turns. In the close view both steps
    // are skipped.
    if (!scene->IsCurrent()) {
      Run(Locker()->LookIntoSequenceCoroutine());
      co_await Seconds(2);
    }
    // The key belongs to the corridor, so it is looked up there and not in this scene.
    MainRoom()->Item("Key")->RemoveFromInventory();
    ForgetHint("image_1_02_hint03_use_key");
    co_await PuppetActs("key_use");
  }

  Sequence Open() {
    isOpened = true;
    co_await Puppet()->Play("door2_open");
    StandOpen();
  }

  void StandOpen() {
    Disable();
    SetFakeColliders(*this, true);
    // Swaps the corridor's shut locker for the open one, both after the door swings and after a
    // restore.
    Locker()->OpenLocker();
  }
};
DESCRIBE(item_1_02_B_RightDoor, AItem) {
  STORED(isOpened);
  STORED(isKeyUsed);
  STATES(Opened, UseKey, Closed);
}

// Stuck until the right one is open.
class item_1_02_B_LeftDoor : public AItem {
 public:
  enum class State { Opened, Closed };

  bool isOpened = false;

  void RegisterItem() override {
    ChangeState(State::Closed);
    onClick.Add(this, &item_1_02_B_LeftDoor::OnClick);
  }
  void OnDeserialized() override {
    if (!isOpened) return;
    // Track 0 is the right door's.
    Puppet()->Once("door1_open", 2);
    StandOpen();
  }

  void Closed_Enter() { SetFakeColliders(*this, false); }
  Sequence Opened_Enter() {
    // Sets the flag and tests its old value in one step: the first entry gets false and plays on,
    // a later one gets true and stops.
    if (std::exchange(isOpened, true)) co_return;
    co_await Puppet()->Play("door1_open");
    StandOpen();
  }

 private:
  void OnClick() {
    // Tests the state of the right door, not the key: a door that is unlocked but still shut keeps
    // this one stuck.
    if (scene->Item("RightDoor")->IsIn(item_1_02_B_RightDoor::State::Opened)) {
      ChangeState(State::Opened);
    } else {
      RunLocked(PuppetActs("door1_open_fail"));
    }
  }

  void StandOpen() {
    Disable();
    SetFakeColliders(*this, true);
    const Ref<AItem> can = scene->Item("OilCan");
    // The can becomes usable only if it is still to be seen. One that was taken has been hidden,
    // and must not be woken when this door is restored open.
    can->SetEnable(can->IsItemVisible());
  }
};
DESCRIBE(item_1_02_B_LeftDoor, AItem) {
  STORED(isOpened);
  STATES(Opened, Closed);
}

class item_1_02_B_ReturnFromLocker : public ReturnItem {};
REGISTER(item_1_02_B_ReturnFromLocker, ReturnItem);

void item_1_02_Key::RegisterItem() {
  OnBoyEvent("key_add_inventory", this, &item_1_02_Key::AddKeyToInventory);
  OnBoyEvent("key_remove", this, &AItem::HideAndDisable);
  animations->Loop("key_loop");
}

Sequence item_1_02_Key::Take() {
  co_await BoyActs("key_take");
  // The scene holds until the event has really put the key in the inventory, even if his animation
  // ends sooner.
  co_await Until([this] { return keyTaken; });
}

void item_1_02_Key::AddKeyToInventory() {
  // A repeated event finds the flag already up, so the key is added and the game saved just once.
  if (std::exchange(keyTaken, true)) return;
  AddToInventory();
  Disable();
  ForgetHint("image_1_02_hint02_take_key");
  Globals::SaveGame("TakeKey");
}

bool item_1_02_Key::OnUse(Ref<AItem> target) {
  if (const auto knight = target.As<item_1_02_HeadlessKnight>()) return knight->UseOnMe(this);
  if (!target.Is<item_1_02_B_RightDoor>() && !target.Is<item_1_02_Locker>()) return false;
  // The corridor locker and the door in the close view lead to the same state, and Unlock works
  // out which of the two he is standing at.
  LockerView()->Item("RightDoor")->ChangeState(item_1_02_B_RightDoor::State::UseKey);
  return true;
}

DESCRIBE(item_1_02_Key, AItem) { STORED(keyTaken); }

void item_1_02_B_OilCan::RegisterItem() { HearOilCanEvents(this); }

Sequence item_1_02_B_OilCan::Take() {
  co_await Puppet()->Play("oilcan_take");
  ReturnToMainRoom();
  // With the can gone the locker has nothing more to give, so it can no longer be entered.
  MainRoom()->Item("Locker")->Disable();
  // Waits out the fade between the rooms before he turns and acts.
  co_await Seconds(FadeManager::fadeOutTime);
  Boy()->Face(Glimkin::kLeft);
  co_await BoyActs("oilcan_take");
  ForgetHint("image_1_02_hint04_take_oilcan");
  Globals::SaveGame("TakeOilCan");
}

bool item_1_02_B_OilCan::OnUse(Ref<AItem> target) {
  const auto knight = target.As<item_1_02_HeadlessKnight>();
  if (!knight) return false;
  ForgetHint("image_1_02_hint05_use_oilcan");
  // The knight's answer is passed on, and his sequence takes the can out of the inventory later,
  // through the events.
  return knight->UseOnMe(this);
}

REGISTER(item_1_02_B_OilCan, AItem);

// An oil can that is taken in the corridor itself, and does nothing for the knight.
class item_1_02_ReturnFromLocker : public AItem, public ICollectable {
 public:
  void RegisterItem() override { HearOilCanEvents(this); }
  void OnTargetCollect() override { RunLocked(BoyActs("oilcan_take")); }
  // The knight takes it, and nothing comes of it.
  bool OnUse(Ref<AItem> target) override {
    const auto knight = target.As<item_1_02_HeadlessKnight>();
    if (!knight) return false;
    // The answer is dropped on purpose of the return below: UseOnMe knows no such class, and so
    // starts no sequence for it.
    knight->UseOnMe(this);
    return true;
  }
};
REGISTER(item_1_02_ReturnFromLocker, AItem);
