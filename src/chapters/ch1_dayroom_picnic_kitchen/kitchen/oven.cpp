/*
 * Gathers eggs, larvae and flour in a form inside the oven and bakes them once the form is full
 * and the gas burns high. Using an ingredient on the form or on the oven leads to AddToForm, which
 * opens the close-up if need be, marks the ingredient as used and changes the oven's state. Logic
 * in the close-up watches both flame and form, and CookSequenceCoroutine then goes back to the
 * kitchen and sets Cooked. A click there opens the oven, and the chicken is told of the cake.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/burner.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"

namespace {

constexpr int kBakingTrack = 2;

}  // namespace

DESCRIBE(item_1_05B_Oven, AItem) {
  STORED(flameOn);
  STATES(Wait, AddEggs, AddFlour, AddLarvae, Flame, Cooked, Opened, OpenedEaten);
}

void item_1_05B_Oven::RegisterItem() {
  lightManager->StartFadeOut(0);
  ChangeState(State::Wait);
  onTarget.Add(this, &item_1_05B_Oven::OnTarget);
}

Ref<Object> item_1_05B_Oven::GetStandHelper() {
  return helpers[IsIn(State::Cooked) ? "StandHelperToOpen" : "StandHelper"];
}

// In Cooked a click opens the oven, in Opened it does nothing, and in the other states it leads to
// the close-up.
void item_1_05B_Oven::OnTarget() {
  if (IsIn(State::Cooked)) {
    ChangeState(State::Opened);
  } else if (!IsIn(State::Opened)) {
    LookIntoOven();
  }
}

Sequence item_1_05B_Oven::ShowInside() {
  if (Subroom(kCloseUp)->IsCurrent()) co_return;
  LookIntoOven();
  co_await Seconds(2.5f);
}

void item_1_05B_Oven::Flame_Enter() {
  // Kept apart from the state, which moves on while the gas burns. If flour is added after
  // lighting, the state is AddFlour but flameOn is still true, and OnDeserialized can bring the
  // glow back.
  flameOn = true;
  animations->Loop("flame_mix");
  Glow();
}

void item_1_05B_Oven::Glow() {
  lightManager->StartShock(0.95f, 1.05f);
  lightManager->StartFadeIn(0);
}

Sequence item_1_05B_Oven::Cooked_Enter() {
  co_await EndsWhenHeDies();
  // Held to the end of the sequence, so that no press can interrupt the walk to the oven or the
  // laugh.
  const InputLock lock;
  cookingInProgres = true;
  co_await Seconds(2);

  co_await Boy()->WalkTo(helpers["CookHelper"]);
  Boy()->Face(Glimkin::kRight);
  co_await animations->Play("bake_start", {.track = kBakingTrack});
  co_await BoyPlays("laugh");

  BoyRests();
  co_await EndOfFrame();
  cookingInProgres = false;
  Globals::SaveGame("BakedCake");
}

Sequence item_1_05B_Oven::Opened_Enter() {
  PlaySound("Oven_open_close", object);
  co_await animations->Play("open");
  animations->Loop("open_loop");
  Chicken()->SmellCake(object);
  ForgetHint("image_1_05B_hint10_oven_open");
  Disable();
}

void item_1_05B_Oven::OpenedEaten_Enter() {
  flameOn = false;
  item_1_05B_D_GasPipe::StopFlameSounds();
  animations->Once("open_eaten");
}

void item_1_05B_Oven::OnDeserialized() {
  if (flameOn) Glow();
  // Cooked is the one state that is not entered again on a restore: its entry would walk him over,
  // make him laugh and save once more. Instead, just the baking clip is run through at speed to
  // get its final look.
  if (IsIn(State::Cooked)) RunRestoring(this, RestoreCoroutine());
}

Sequence item_1_05B_Oven::RestoreCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("bake_start", {.track = kBakingTrack});
  SlowDownAnimation();
}

class item_1_05B_D_CakeForm : public AItem {
 public:
  bool eggsUsed = false;
  bool larvaeUsed = false;
  bool flourUsed = false;

  void RegisterItem() override {
    onClick.Add(this, [this] { Boy()->BetterNot(this); });
  }

  void AddToForm(Ref<CakeIngredient> item) { RunLocked(AddToFormSequenceCoroutine(item)); }
  bool IsIngradientsUsed() const { return eggsUsed && larvaeUsed && flourUsed; }

  void StartLoops() {
    // Leaving the close-up stops the form's animations, so each visit starts the loops again for
    // what is already in it.
    for (const Kind kind : {Kind::Larvae, Kind::Eggs, Kind::Flour}) {
      if (const Filling filling = FillingOf(kind); filling.used) animations->Loop(filling.animation, filling.track);
    }
  }

 private:
  using Kind = CakeIngredient::Kind;
  struct Filling {
    // A reference to the form's own flag, so setting used through a Filling changes the stored
    // value. For the eggs that is eggsUsed, with the eggs clip on track 1. Each kind has its own
    // track, which lets all three loops play together.
    bool& used;
    const char* animation;
    int track;
    item_1_05B_Oven::State ovenState;
  };

  Filling FillingOf(Kind kind) {
    using enum item_1_05B_Oven::State;
    if (kind == Kind::Eggs) return {eggsUsed, "eggs", 1, AddEggs};
    if (kind == Kind::Larvae) return {larvaeUsed, "larvae", 2, AddLarvae};
    return {flourUsed, "flour", 3, AddFlour};
  }

  Sequence AddToFormSequenceCoroutine(Ref<CakeIngredient> item) {
    // Waits until the inside can be seen, so that the player sees the ingredient go in.
    co_await Oven()->ShowInside();
    const Filling filling = FillingOf(item->kind);
    item->RemoveFromInventory();
    animations->Loop(filling.animation, filling.track);
    filling.used = true;
    Oven()->ChangeState(filling.ovenState);
    if (IsIngradientsUsed()) ForgetHint("image_1_05B_hint07_use_components");
  }
};
DESCRIBE(item_1_05B_D_CakeForm, AItem) {
  STORED(eggsUsed);
  STORED(larvaeUsed);
  STORED(flourUsed);
}

REGISTER(CakeIngredient, AItem);

bool CakeIngredient::OnUse(Ref<AItem> targetItem) {
  if (!targetItem.Is<item_1_05B_D_CakeForm>() && !targetItem.Is<item_1_05B_Oven>()) return false;
  // Used on the oven or on the form, the ingredient ends up in the same form, which is looked up
  // through its close-up because he may still be in the kitchen.
  Subroom(item_1_05B_Oven::kCloseUp)->Item<item_1_05B_D_CakeForm>("CakeForm")->AddToForm(this);
  return true;
}

// Inside the oven. A full form over the high flame bakes, in whatever order that came about.
class scene_1_05B_D_Oven : public SubGameScene {
 public:
  void OnStart() override {
    gasPipe = Item<item_1_05B_D_GasPipe>("GasPipe");
    cakeForm = Item<item_1_05B_D_CakeForm>("CakeForm");
  }

  void Logic() override {
    const bool hot = gasPipe->flameTurnOn && gasPipe->flameLevel == item_1_05B_D_GasPipe::kHighFlame;
    // Both conditions are tested afresh each time, so it does not matter whether the flame or the
    // last ingredient came first. cookInProgres keeps the next pass from starting a second baking.
    if (!cookInProgres && hot && cakeForm->IsIngradientsUsed()) RunLocked(CookSequenceCoroutine());
  }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    PlaySound("Oven_open_close");
    cakeForm->StartLoops();
  }

  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override {
    MainRoom()->firstTime = false;
    SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    SubGameScene::FadeOutCompleted(nextScene);
    PlaySound("Oven_open_close", Oven()->object);
    Item<item_1_05B_D_GasSwitch>("GasSwitch")->CutOff();
    item_1_05B_D_GasPipe::StopFlameSounds();
    cakeForm->animations->StopAnimations();
  }

 private:
  Sequence CookSequenceCoroutine() {
    cookInProgres = true;
    co_await Seconds(1);
    // He may be back in the kitchen after that second. The baking is then called off, and clearing
    // the flag lets it start on a later visit.
    if (MainRoom()->IsCurrent()) {
      cookInProgres = false;
      co_return;
    }
    BackToKitchen();
    Oven()->ChangeState(item_1_05B_Oven::State::Cooked);
    MainRoom()->Item("Flour")->RemoveFromInventory();
    Subroom("Subroom_B_Shelf")->Item("Matches")->RemoveFromInventory();
    for (const char* name : {"Eggs", "Bag"}) Subroom("Subroom_C_Fridge")->Item(name)->RemoveFromInventory();
  }

  Ref<item_1_05B_D_GasPipe> gasPipe;
  Ref<item_1_05B_D_CakeForm> cakeForm;
  bool cookInProgres = false;
};
REGISTER(scene_1_05B_D_Oven, SubGameScene);
