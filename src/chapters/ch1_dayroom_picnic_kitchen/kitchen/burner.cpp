/*
 * A click on the button makes the gas flow for a limited time, and a match used meanwhile lights
 * the burner. The pipe's loop polls the button's state and the knob's state, and from them picks
 * animation, sound, light and flameLevel, which the needle reads in turn. The match acts late:
 * using it starts the hand's animation, and the event in that animation calls FlameTurnOn. If gas
 * is flowing at that moment, the flame is lit and the matches leave the inventory.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/burner.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"

namespace {

constexpr float kGasFlowTime = 8;
constexpr char kLowFlameSound[] = "Oven_pipe_low";
constexpr char kHighFlameSound[] = "Oven_pipe_high";

Ref<item_1_05B_D_GasPipe> GasPipe() {
  return Subroom(item_1_05B_Oven::kCloseUp)->Item<item_1_05B_D_GasPipe>("GasPipe");
}

}  // namespace

class item_1_05B_D_TemperatureKnob : public AItem {
 public:
  enum class State { Low, High };

  bool isStateHigh = false;

  void RegisterItem() override {
    SpeedUpAnimation();
    ChangeState(State::Low);
    SlowDownAnimation();
    onClick.Add(this, [this] { ChangeState(IsIn(State::Low) ? State::High : State::Low); });
  }

  // The position is rebuilt from the stored bool. Normal speed returns in a coroutine, because the
  // animation must first run to its end at the raised speed.
  void OnDeserialized() override {
    SpeedUpAnimation();
    ForceState(isStateHigh ? State::High : State::Low);
    RunRestoring(this, RestoreCoroutine());
  }

  void Low_Enter() {
    isStateHigh = false;
    animations->Once("low");
  }

  void High_Enter() {
    isStateHigh = true;
    animations->Once("high");
  }

 private:
  Sequence RestoreCoroutine() {
    co_await animations->ToEnd();
    SlowDownAnimation();
  }
};
DESCRIBE(item_1_05B_D_TemperatureKnob, AItem) {
  STORED(isStateHigh);
  STATES(Low, High);
}

DESCRIBE(item_1_05B_D_GasSwitch, AItem) { STATES(TurnOn, TurnOff); }

void item_1_05B_D_GasSwitch::RegisterItem() {
  ChangeState(State::TurnOff);
  onClick.Add(this, [this] { Run(OnClickSequenceCoroutine()); });
}

Sequence item_1_05B_D_GasSwitch::OnClickSequenceCoroutine() {
  gasSwitchInProgress = true;
  co_await Push();

  ChangeState(State::TurnOn);
  animations->Loop("push_button_loop");
  // The deadline is fixed when the wait begins: gas turned on at 100 s stops at 108 s, or sooner
  // if CutOff clears the flag. The state stays TurnOn until the closing animation has played, so a
  // match can still catch during it.
  co_await While([this, until = Time::Now() + kGasFlowTime] { return gasSwitchInProgress && Time::Now() < until; });

  co_await animations->Play("push_button_end");
  ChangeState(State::TurnOff);
  EnableUnlessLit();
  gasSwitchInProgress = false;
}

Sequence item_1_05B_D_GasSwitch::Push() {
  // The lock lives as long as this coroutine. Push is separate so that input comes back before the
  // long wait for the gas.
  const InputLock lock;
  Disable();
  co_await animations->Play("push_button_start");
  co_await EndOfFrame();
}

// Leaves the state alone: the waiting click sequence sees the cleared flag, plays its closing
// animation and then turns the gas off.
void item_1_05B_D_GasSwitch::CutOff() {
  animations->SetStartPose();
  gasSwitchInProgress = false;
}

void item_1_05B_D_GasSwitch::EnableUnlessLit() {
  if (!GasPipe()->flameTurnOn) Enable();
}

DESCRIBE(item_1_05B_D_GasPipe, AItem) {
  STORED(flameLevel);
  STORED(flameTurnOn);
}

void item_1_05B_D_GasPipe::RegisterItem() {
  Run(GasSequenceCoroutine());
  onClick.Add(this, [this] { Boy()->BetterNot(this); });
  flameLevel = kNoFlame;
}

// The loop adjusts the light only when the level changes, and a restored level may already match
// the knob, so the light is set here.
void item_1_05B_D_GasPipe::OnDeserialized() {
  if (flameTurnOn) ShineForLevel();
}

bool item_1_05B_D_GasPipe::IsGasFlowing() const {
  return scene->Item("GasSwitch")->IsIn(item_1_05B_D_GasSwitch::State::TurnOn);
}

// Without gas it returns before changing anything, so the attempt can be repeated.
bool item_1_05B_D_GasPipe::FlameTurnOn() {
  if (!IsGasFlowing()) return false;
  flameTurnOn = true;
  scene->Item("GasSwitch")->Disable();
  Oven()->ChangeState(item_1_05B_Oven::State::Flame);
  ForgetHint("image_1_05B_hint09_use_matches");
  Disable();
  return true;
}

Sequence item_1_05B_D_GasPipe::GasSequenceCoroutine() {
  lightManager->StartFadeOut(0);
  lightManager->StartShock(0.925f, 1.075f);
  const Ref<AItem> knob = scene->Item("TemperatureKnob");
  while (!Chicken()->IsIn(npc_1_05B_Chicken::State::Eat)) {
    const bool high = knob->IsIn(item_1_05B_D_TemperatureKnob::State::High);
    const int level = high ? kHighFlame : kLowFlame;
    // The new level is stored on each pass, but the light is touched only when a lit flame has
    // changed level.
    if (std::exchange(flameLevel, level) != level && flameTurnOn) ShineForLevel();

    if (scene->IsCurrent() && flameTurnOn) {
      SoundForLevel();
      co_await animations->Play(high ? "high_flame" : "low_flame");
    } else if (scene->IsCurrent()) {
      // Resetting the level makes lighting count as a change: with the knob low, the next pass
      // goes from 0 to 1 and turns the light on.
      flameLevel = kNoFlame;
      if (IsGasFlowing()) co_await animations->Play(high ? "high_gass" : "low_gass");
      // Both conditions are read again, since the gas may have run out or the flame caught while
      // the animation played.
      if (!IsGasFlowing() && !flameTurnOn) animations->SetStartPose();
    }
    // Gives up the frame even when no animation was awaited; otherwise the loop would spin without
    // end.
    co_await NextFrame();
  }
}

void item_1_05B_D_GasPipe::ShineForLevel() const {
  lightManager->StartFadeIn(0);
  lightManager->StartScale(flameLevel == kHighFlame ? 20 : 12, 0);
}

void item_1_05B_D_GasPipe::SoundForLevel() const {
  const char* const sound = flameLevel == kHighFlame ? kHighFlameSound : kLowFlameSound;
  // This is called on each pass while the flame shows, so a sound already playing must not be
  // restarted.
  if (IsSoundPlaying(sound)) return;
  StopFlameSounds();
  PlaySound(sound);
}

void item_1_05B_D_GasPipe::StopFlameSounds() {
  StopSound(kHighFlameSound);
  StopSound(kLowFlameSound);
}

// The needle, which trembles the more the higher the flame is.
class item_1_05B_D_Indicator : public AItem {
 public:
  void RegisterItem() override {
    gasPipe = GasPipe();
    onLogic.Add(this, &item_1_05B_D_Indicator::OnLogic);
  }

 private:
  static constexpr float kTurnPerLevel = -86;

  void OnLogic() {
    const auto level = static_cast<float>(gasPipe->flameLevel);
    powerRotation = Globals::FloatInterpolation(powerRotation, level * kTurnPerLevel, 10);
    // The swing grows with the level: none at 0, up to 2.5 at 1 and 5 at 2. It is added after the
    // interpolation, so it does not build up in powerRotation.
    const float tremble = static_cast<float>(std::sin(Time::Now() * 3 * level + 2)) * 2.5f * level;
    object->SetRotation(powerRotation + tremble);
  }

  float powerRotation = 0;
  Ref<item_1_05B_D_GasPipe> gasPipe;
};
REGISTER(item_1_05B_D_Indicator, AItem);

// His hand, which strikes the match.
class mono_1_05B_D_HandLeft : public Component {
 public:
  static inline Ref<AnimationsFramework> animations;

  // Must run before the matches register, because they add their callback through this static
  // reference.
  void OnCreate() override { animations = object->Get<AnimationsFramework>(); }
};
REGISTER(mono_1_05B_D_HandLeft, Component);

class item_1_05B_B_Matches : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    mono_1_05B_D_HandLeft::animations->AddEventCallback("flame_start", this, &item_1_05B_B_Matches::FlameEvent);
  }

  void OnTargetCollect() override { RunLocked(TargetSequenceCoroutine()); }

  bool OnUse(Ref<AItem> targetItem) override {
    if (!targetItem.Is<item_1_05B_D_GasPipe>() && !targetItem.Is<item_1_05B_Oven>()) return false;
    Run(UseOnGasPipeSequenceCoroutine());
    return true;
  }

 private:
  Sequence TargetSequenceCoroutine() {
    HideAndDisable();
    AddToInventory();
    co_await Seconds(1);
    MainRoom()->Item("Shelf")->Disable();
    BackToKitchen();
    ForgetHint("image_1_05B_hint08_take_matches");
    SaveUnlessDoomed("MatchesTaken");
  }

  static Sequence UseOnGasPipeSequenceCoroutine() {
    co_await Oven()->ShowInside();
    mono_1_05B_D_HandLeft::animations->Once("use_match");
  }

  // A match struck without gas leaves the matches in the inventory.
  void FlameEvent() {
    if (GasPipe()->FlameTurnOn()) RemoveFromInventory();
  }
};
REGISTER(item_1_05B_B_Matches, AItem);
