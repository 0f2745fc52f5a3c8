/*
 * Drives the valve from hidden decoy to turned on and then off, and gives the tap on the
 * grandfather once it is off. Registration caches his animations before anything else, since the
 * stand point, the bursting check and the mouth all read them. TurnOnBySleep brings the knob to
 * TurnOn, the one state in which a tap on it counts. That tap leads to TurnOff, whose sequence
 * ends by enabling the grandfather himself.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"

#include <cmath>
#include <numbers>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"

namespace {

constexpr char kWalkingBody[] = "GlimkinWalking_5_05B";
constexpr float kMouthOpensAfter = 1;

Ref<npc_5_05B_Grandpa2> Grandpa(const AItem& item) { return item.scene->Npc<npc_5_05B_Grandpa2>("Grandpa2"); }

}  // namespace

void item_5_05B_GrandpaKnob::AwakeItem() {}

void item_5_05B_GrandpaKnob::RegisterItem() {
  grandpaAnimations = Grandpa(*this)->animations;
  ChangeState(State::Decoy);
  onTarget.Add(this, &item_5_05B_GrandpaKnob::OnTarget);
  onLogic.Add(this, &item_5_05B_GrandpaKnob::OnLogic);
}

void item_5_05B_GrandpaKnob::OnLogic() {
  if (IsItemVisible() && grandpaAnimations->IsPlaying("evil_explosion_end")) HideAndDisable();
}

Ref<Object> item_5_05B_GrandpaKnob::GetStandHelper() {
  const float grandpaX = grandpaAnimations->object->Position().x;
  const bool opposite = grandpaX < scene->Helper("OppositeStandHelperHelper")->Position().x;
  return helpers[opposite ? "StandHelperOpposite" : "StandHelper"];
}

void item_5_05B_GrandpaKnob::OnTarget() {
  if (IsIn(State::TurnOn)) ChangeState(State::TurnOff);
}

void item_5_05B_GrandpaKnob::TurnOnBySleep() {
  // Raised before the state change, because TurnOn_Enter reads it to tell sleep from an ordinary
  // entry.
  turnedOnBySleep_ = true;
  if (IsIn(State::TurnOn)) {
    ReenterState();
  } else {
    ChangeState(State::TurnOn);
  }
}

void item_5_05B_GrandpaKnob::Restore() {
  if (IsIn(State::TurnOn, State::TurnOff)) ReenterState();
}

void item_5_05B_GrandpaKnob::Decoy_Enter() { HideAndDisable(); }

void item_5_05B_GrandpaKnob::Disabled_Enter() {
  Show();
  Disable();
}

void item_5_05B_GrandpaKnob::WaitToSleep_Enter() {
  Show();
  Enable();
}

Sequence item_5_05B_GrandpaKnob::TurnOn_Enter() {
  // Taken and cleared in one go, so one fall into sleep excuses one entry only.
  const bool bySleep = std::exchange(turnedOnBySleep_, false);
  if (!bySleep && scene->firstTime && scene->isLoadingGame) {
    Disable();
    co_return;
  }
  Enable();
  co_await animations->Play("evil_knob_on", {.track = 1});
}

Sequence item_5_05B_GrandpaKnob::TurnOff_Enter() {
  const InputLock lock;
  const bool inside = MainRoom<scene_5_05B_Main>()->insideSubsceneA;
  // The flying pose belongs to the outside, so inside, or with the walking body, the valve turns
  // without a gesture from him.
  if (!inside && Boy()->object->name != kWalkingBody) {
    co_await Boy()->animations->Play("knob_use");
    Boy()->animations->Loop("fly_loop_gk");
  }
  co_await animations->Play("evil_knob_off", {.track = 1});
  co_await Seconds(kMouthOpensAfter);
  // Awaited before he is enabled, so he takes no tap until his jaw is fully open.
  co_await grandpaAnimations->Play("evil_mouth_open", {.track = 11});
  const Ref<npc_5_05B_Grandpa2> grandpa = Grandpa(*this);
  grandpa->Enable();
  grandpa->SetAfterKnobUsageCollider();
  ForgetHint("image_5_05B_hint02_valve");
  co_await EndOfFrame();
}

DESCRIBE(item_5_05B_GrandpaKnob, AItem) { STATES(Decoy, Disabled, WaitToSleep, TurnOn, TurnOff); }

void item_5_05B_GrandpaInside::RegisterItem() { onTarget.Add(this, Locked(&item_5_05B_GrandpaInside::TargetSequence)); }

Sequence item_5_05B_GrandpaInside::TargetSequence() {
  EnterSubroom("Subroom_A_Inside");
  co_await NextFrame();
}

REGISTER(item_5_05B_GrandpaInside, AItem);
