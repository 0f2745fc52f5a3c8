/*
 * Works the fridge as the way into its close-up and, once it is emptied, as a hiding place, and
 * handles the bag, the eggs and his breath inside. A click sends him in, with gkHidden set and his
 * agent off until the close-up has faded out again. In there the bag goes from Normal through
 * CuttedTwine and ShowedHead to LarvaeTaken, and bag and eggs both report to the fridge through
 * Collected. When both flags are set the fridge turns to ToHide, and clicks on it go to the hide
 * manager instead.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/fridge.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"

// He climbs right into it until he has emptied it. From then on it is a hiding place like the others.
class item_1_05B_Fridge : public AItem {
 public:
  enum class State { ToEnter, ToHide };

  bool collectedBag = false;
  bool collectedEggs = false;

  // Whatever is not the bag counts as the eggs. With the bag taken first, collectedBag is true and
  // collectedEggs false, so the fridge stays in ToEnter; the eggs then complete the pair and it
  // changes to ToHide.
  void Collected(Ref<AItem> item) {
    (item.Is<item_1_05B_C_Bag>() ? collectedBag : collectedEggs) = true;
    HideHimOnceEmpty();
  }

  Sequence CloseDoorSequenceCoroutine() {
    // The door must stand open before it can be seen to close, so open_start is played to its end
    // first.
    co_await animations->Play("open_start");
    animations->Once("open_reverse");
  }

  void RegisterItem() override {
    ChangeState(State::ToEnter);
    onTarget.Add(this, &item_1_05B_Fridge::OnTarget);
  }
  // The state is worked out again from the two stored flags after a load.
  void OnDeserialized() override { HideHimOnceEmpty(); }

 private:
  void HideHimOnceEmpty() {
    if (collectedBag && collectedEggs) ChangeState(State::ToHide);
  }

  void OnTarget() {
    if (IsIn(State::ToHide)) {
      Run(mono_1_05B_HideManager::HideSequenceCoroutine(this, HidingDepth::AsItStands));
    } else {
      RunLocked(EnterToFridgeSequenceCoroutine());
    }
  }

  Sequence EnterToFridgeSequenceCoroutine() {
    // Set before the climb starts, so that he counts as hidden for the whole stay.
    // FadeOutCompleted of the close-up clears it and turns the agent back on.
    mono_1_05B_HideManager::gkHidden = true;
    Boy()->agent->SetEnabled(false);
    ForgetHint("image_1_05B_hint03_look_refrigertor");
    animations->Once("open_start");
    co_await BoyPlays("hide");
    animations->Once("open_reverse");
    co_await Boy()->animations->ToEnd();
    EnterSubroom("Subroom_C_Fridge");
  }
};
DESCRIBE(item_1_05B_Fridge, AItem) {
  STORED(collectedBag);
  STORED(collectedEggs);
  STATES(ToEnter, ToHide);
}

namespace {

Ref<item_1_05B_Fridge> Fridge() { return MainRoom()->Item<item_1_05B_Fridge>("Fridge"); }

}  // namespace

class scene_1_05B_C_Fridge : public SubGameScene {
 public:
  // Looks up at the neck of the bag for a while.
  void ObserveBag(float targetY, float waitTime) { observing_ = Run(ObserveBagSequenceCoroutine(targetY, waitTime)); }

  void Logic() override { cameraMovement->cameraOffsetFollowing.y = posY; }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    SubGameScene::FadeOutCompleted(nextScene);
    mono_1_05B_HideManager::gkHidden = false;
    Boy()->agent->SetEnabled(true);
    Run(Fridge()->CloseDoorSequenceCoroutine());
  }

 private:
  // A lookTime of 1.5 makes 0.4 + 1.5 + 0.6 = 2.5 seconds in all, and ends with the view back at
  // 0.
  Sequence ObserveBagSequenceCoroutine(float targetY, float waitTime) {
    co_await PanTo(targetY, 0.4f);
    co_await Seconds(waitTime);
    co_await PanTo(0, 0.6f);
  }

  Sequence PanTo(float y, float seconds) {
    // startY is read from posY as the pan begins, so the view moves on from wherever it is without
    // a jump.
    return Over(seconds,
                [this, y, startY = posY](float progress) { posY = Eased(Ease::easeInOutSine, startY, y, progress); });
  }

  float posY = 0;
  SequenceSlot observing_;
};
REGISTER(scene_1_05B_C_Fridge, SubGameScene);

DESCRIBE(item_1_05B_C_Bag, CakeIngredient) {
  STORED(openInProgress);
  STATES(Normal, CuttedTwine, ShowedHead, LarvaeTaken);
}

void item_1_05B_C_Bag::AwakeItem() {
  bagAnimationsFramework = meshes["skel_1_05B_C_bag"]->Get<AnimationsFramework>();
  bagBackAnimationsFramework = meshes["skel_1_05B_C_bag_back"]->Get<AnimationsFramework>();
  // The second sphere collider is for the head. It stays off until ShowedHead_Enter turns it on.
  headCollider_ = object->Child("Collider")->GetAll<SphereCollider>().at(1);
  headCollider_->SetEnabled(false);
}

void item_1_05B_C_Bag::RegisterItem() {
  bagAnimationsFramework->AddEventCallback("empty_bag", this, &item_1_05B_C_Bag::EmptyBagEvent);
  // Restoring LarvaeTaken plays take_larvae again. The flag keeps an event from that replay from
  // adding the bag to the inventory a second time.
  bagAnimationsFramework->AddEventCallback("larvae_add_inventory", this, [this] {
    if (!isDeserializing) AddToInventory();
  });
  ChangeState(State::Normal);
  Run(IdleSequenceCoroutine());
}

void item_1_05B_C_Bag::OnTargetCollect() {
  if (IsIn(State::Normal)) {
    RunLocked(TwineSequenceCoroutine());
  } else if (IsIn(State::CuttedTwine)) {
    RunLocked(ShowHeadSequenceCoroutine());
  } else if (IsIn(State::ShowedHead)) {
    RunLocked(TakeLarvaeSequenceCoroutine());
  }
}

// The shared part of each opening step. It sets openInProgress, which holds back the twitching,
// and leaves it to the caller to clear it if the bag should twitch again.
Sequence item_1_05B_C_Bag::WorkAtNeck(std::string animation, float lookTime) {
  openInProgress = true;
  scene.As<scene_1_05B_C_Fridge>()->ObserveBag(1.5f, lookTime);
  co_await bagAnimationsFramework->PlayFromStartPose(animation);
}

// By hand the twine does not give: the state stays Normal, and it takes the knife to get to
// CuttedTwine.
Sequence item_1_05B_C_Bag::TwineSequenceCoroutine() {
  co_await WorkAtNeck("open_twine", 1.5f);
  openInProgress = false;
}

Sequence item_1_05B_C_Bag::UseKnifeSequenceCoroutine(Ref<AItem> knife) {
  co_await WorkAtNeck("open_knife", 1.4f);
  openInProgress = false;
  ForgetHint("image_1_05B_hint05_use_knife");
  knife->RemoveFromInventory();
  ChangeState(State::CuttedTwine);
}

// openInProgress is left true here, which ends the twitching for good. It is stored, so that also
// holds after a load.
Sequence item_1_05B_C_Bag::ShowHeadSequenceCoroutine() {
  co_await WorkAtNeck("open_head", 3.4f);
  ChangeState(State::ShowedHead);
}

Sequence item_1_05B_C_Bag::ShowedHead_Enter() {
  headCollider_->SetEnabled(true);
  while (true) {
    co_await RandomSeconds(3, 10);
    // The larvae may have been taken during the wait of 3 to 10 seconds, so the state is checked
    // again before the head moves. The test after it keeps the idle clip from cutting into another
    // one.
    if (!IsIn(State::ShowedHead)) co_return;
    if (bagAnimationsFramework->Playing().empty()) bagAnimationsFramework->Once("head_larvae");
  }
}

Sequence item_1_05B_C_Bag::TakeLarvaeSequenceCoroutine() {
  Fridge()->Collected(this);
  co_await bagAnimationsFramework->PlayFromStartPose("take_larvae");
  Disable();
  ChangeState(State::LarvaeTaken);
  // The checkpoint has to hold the new state, so the save waits until the state really reads
  // LarvaeTaken.
  co_await Until([this] { return IsIn(State::LarvaeTaken); });
  ForgetHint("image_1_05B_hint06_take_larvae");
  Globals::SaveGame("LarvaeTaken");
}

Sequence item_1_05B_C_Bag::IdleSequenceCoroutine() {
  // A continue still passes through NextFrame in the loop header, so a skipped frame cannot hang
  // the game. The timer starts at 0, which gives a twitch on the first frame that counts; after
  // that it runs 3 to 8 seconds, and stands still while the bag is being opened or the close-up is
  // not current.
  for (float timer = 0;; co_await NextFrame()) {
    if (openInProgress || !scene->IsCurrent()) continue;
    timer -= Time::Delta();
    if (timer >= 0) continue;
    bagBackAnimationsFramework->Once("twitch");
    co_await bagAnimationsFramework->Play("twitch");
    timer = Random::Range(3, 8);
  }
}

Sequence item_1_05B_C_Bag::RestoreSequenceCoroutine() {
  const Ref<AnimationsFramework> bag = bagAnimationsFramework;
  // At this speed the clip that leads to the restored pose is over almost at once. The Normal
  // state needs no clip.
  bag->SetTimeScale(100);
  isDeserializing = IsIn(State::LarvaeTaken);
  if (IsIn(State::CuttedTwine)) {
    bag->Once("idle_no_twine");
  } else if (!IsIn(State::Normal)) {
    // ShowedHead and LarvaeTaken both need the back of the bag emptied too, and that is a separate
    // skeleton.
    EmptyBagEvent();
    bag->OnceFromStartPose(IsIn(State::ShowedHead) ? "head_larvae" : "take_larvae");
  }
  co_await bag->ToEnd();
  bag->SetTimeScale(0.5f);
}

class item_1_05B_C_Eggs : public CakeIngredient {
 public:
  item_1_05B_C_Eggs() : CakeIngredient(Kind::Eggs) {}

  void OnTargetCollect() override {
    AddToInventory();
    HideAndDisable();
    ForgetHint("image_1_05B_hint04_take_egg");
    Fridge()->Collected(this);
    Globals::SaveGame("EggsTaken");
  }
};
REGISTER(item_1_05B_C_Eggs, CakeIngredient);

// His breath in the cold.
class mono_1_05B_C_Steam : public Component {
 public:
  void OnStart() override { Run(IdleSequenceCoroutine()); }

 private:
  Sequence IdleSequenceCoroutine() {
    while (true) {
      co_await Until([fridge = Subroom("Subroom_C_Fridge")] { return fridge->IsCurrent(); });
      // By the next frame the camera has come over.
      co_await NextFrame();
      // Going through Vec2 takes the camera's x and y but not its depth.
      object->SetPosition(Vec2(Camera::Main()->object->Position()));
      object->Get<AnimationsFramework>()->Once(fmt::format("breath{}", 1 + Random::Index(3)));
      co_await Seconds(5);
    }
  }
};
REGISTER(mono_1_05B_C_Steam, Component);
