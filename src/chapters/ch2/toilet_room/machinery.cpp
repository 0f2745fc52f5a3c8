/*
 * Lets him work the freshener, the flush and the fan switch, and turns that into hurts or screams
 * of the monster. Choosing one starts its target sequence; he acts it out, and an event of his
 * animation starts the fixture's own sequence. The freshener sets the monster's dance, which the
 * flush then needs for a hurt and which the fan waits out before it strikes. A fan run also keeps
 * the flush from being used. The fan's speed and airflow are eased apart from these sequences,
 * from the state they leave behind.
 */
#include "chapters/ch2/toilet_room/machinery.h"

#include "chapters/ch2/toilet_room/deverur.h"

namespace {

// A press runs the fan this long, unless it hurts the monster first.
constexpr float kFanRunTime = 10;
// From the start of the monster's hurt by the fan to the fan breaking.
constexpr float kFanHurtTime = 3.25f;
// Counted from the end of both waits in the attack, not from the moment when broken is set.
constexpr float kScreamAfterBreaking = 2;
// The switch stays deaf this long after a run.
constexpr float kSwitchRest = 2;
constexpr float kSceneStartSpeed = 0.05f;

struct FanSpeed {
  float whole, broken;
};
constexpr FanSpeed kOnSpeed{.whole = 0.6f, .broken = 2.0f};
constexpr FanSpeed kOffSpeed{.whole = 0.04f, .broken = 0.1f};
constexpr float kSpinUpRate = 1.5f;
constexpr float kSpinDownRate = 0.6f;

}  // namespace

REGISTER(item_2_04_Freshener, AItem);

// The press itself does not start the dance. It plays "use", and the event inside that animation
// does.
void item_2_04_Freshener::RegisterItem() {
  OnBoyEvent("button_press", this, &item_2_04_Freshener::ButtonPressEvent);
  animations->AddEventCallback("deverur_confused", this, [] { Deverur()->ConfusedByFreshener(); });
  onTarget.Add(this, Locked(&item_2_04_Freshener::TargetSequenceCoroutine));
}

Sequence item_2_04_Freshener::TargetSequenceCoroutine() { co_await BoyActs("button_press"); }

void item_2_04_Freshener::ButtonPressEvent() { RunLocked(PressSequenceCoroutine()); }

Sequence item_2_04_Freshener::PressSequenceCoroutine() { co_await animations->Play("use"); }

DESCRIBE(item_2_04_Flush, AItem) {
  STORED(broken);
  type.Shown("shakeSequenceFinished", [](const item_2_04_Flush& flush) { return flush.shakeSequenceFinished; });
}

void item_2_04_Flush::RegisterItem() {
  fanSwitch = scene->Item<item_2_04_FanSwitch>("FanSwitch");
  OnBoyEvent("flush_use", this, &item_2_04_Flush::FlushEvent);
  Run(IdleSequenceCoroutine());
  onTarget.Add(this, &item_2_04_Flush::OnTarget);
}

// The fan's run counts until its switch has rested, so this can ignore him for 12 seconds, or
// longer when the monster is hurt.
void item_2_04_Flush::OnTarget() {
  if (!fanSwitch->fanInProgress) RunLocked(TargetSequenceCoroutine());
}

// The attack decides what the pull does: before the rise it only flushes; during the dance it hurts; otherwise he
// does not pull at all, and the monster screams at him.
Sequence item_2_04_Flush::TargetSequenceCoroutine() {
  const Ref<npc_2_04_Deverur> deverur = Deverur();
  RunLocked(deverur->FlushAttackSequenceCoroutine());
  if (!deverur->showed || deverur->dance) co_await BoyActs("flush_use");
}

void item_2_04_Flush::FlushEvent() { Run(FlushSequenceCoroutine()); }

// Before the monster has shown itself the flush stays whole and enabled, so it can be pulled
// again.
Sequence item_2_04_Flush::FlushSequenceCoroutine() {
  animations->SetStartPose();
  if (Deverur()->showed) {
    animations->Once("flush");
    broken = true;
    Disable();
  } else {
    animations->Once("flush_before_deverur");
  }
  co_await animations->ToEnd();
}

// Runs for as long as the item does and fills in whenever nothing else plays. It picks the idle
// anew on each round, so a handle lost meanwhile is gone from the next one on.
Sequence item_2_04_Flush::IdleSequenceCoroutine() {
  while (true) {
    co_await Until([this] { return animations->Playing().empty(); });
    co_await animations->Play(broken ? "idle_no_handle" : "idle");
  }
}

// Enables the flush again only if it was enabled before. A broken one, asked for "shake_big",
// plays "shake_big_no_handle" and stays disabled.
Sequence item_2_04_Flush::ShakeSequenceCoroutine(std::string anim) {
  shakeSequenceFinished = false;
  const bool wasEnabled = IsItemEnabled();
  if (wasEnabled) Disable();
  if (broken) anim += "_no_handle";
  co_await animations->Play(anim);
  if (wasEnabled) Enable();
  shakeSequenceFinished = true;
}

void item_2_04_Flush::OnDeserialized() {
  if (broken) animations->Once("idle_no_handle");
}

DESCRIBE(item_2_04_FanSwitch, AItem) {
  STORED(broken);
  STORED(airflowEnabled);
  type.Shown("on", [](const item_2_04_FanSwitch& fan) { return fan.state == item_2_04_FanSwitch::State::On; });
  type.Shown("fanInProgress", [](const item_2_04_FanSwitch& fan) { return fan.fanInProgress; });
  type.Shown("speed", &item_2_04_FanSwitch::GetSpeed);
  type.Shown("airflowAlpha", [](const item_2_04_FanSwitch& fan) { return fan.airflowAlpha; });
}

void item_2_04_FanSwitch::AwakeItem() {
  // The shelf reads the speed as it registers, which may be before this item does.
  if (animations) animations->LookForSkeletonAnimation();
  // Without such a mesh airflow stays null, and AirflowLogic then only keeps count of the opacity.
  if (const Ref<Object>* mesh = meshes.Find(kAirflow)) airflow = (*mesh)->Find<Skeleton>();
}

void item_2_04_FanSwitch::RegisterItem() {
  OnBoyEvent("button_press2", this, &item_2_04_FanSwitch::PressButtonEvent);
  onLogic.Add(this, &item_2_04_FanSwitch::OnLogic);
  onTarget.Add(this, Locked(&item_2_04_FanSwitch::TargetSequenceCoroutine));
  onSceneStart.Add(this, &item_2_04_FanSwitch::OnSceneStart);
}

void item_2_04_FanSwitch::OnSceneStart() {
  airflowEnabled = false;
  animations->Loop("full_speed");
  animations->SetTimeScale(kSceneStartSpeed);
}

Sequence item_2_04_FanSwitch::TargetSequenceCoroutine() { co_await BoyActs("button_press2"); }

void item_2_04_FanSwitch::PressButtonEvent() {
  if (state == State::Off) {
    FanOn();
  } else {
    FanOff();
  }
}

void item_2_04_FanSwitch::FanOn() {
  state = State::On;
  Show(kLitSwitch);
  if (!broken) airflowEnabled = true;
  Run(FanOnSequenceCoroutine());
}

void item_2_04_FanSwitch::FanOff() {
  state = State::Off;
  Hide(kLitSwitch);
  airflowEnabled = false;
}

float item_2_04_FanSwitch::GetSpeed() const {
  return animations && animations->skeletonAnimation ? animations->skeletonAnimation->timeScale : 0;
}

void item_2_04_FanSwitch::OnLogic() {
  AirflowLogic();
  SpeedLogic();
}

void item_2_04_FanSwitch::AirflowLogic() {
  // A full fade takes one second either way; stopped after 0.4 seconds, the stream needs another
  // 0.4 to vanish.
  airflowAlpha = std::clamp(airflowAlpha + (airflowEnabled ? Time::Delta() : -Time::Delta()), 0.f, 1.f);
  if (airflow) airflow->color.a = airflowAlpha;
}

// Towards the speed of its state, and never back from one already past it.
void item_2_04_FanSwitch::SpeedLogic() {
  if (!animations->skeletonAnimation) return;
  // A reference to the animation's own time scale, so what is written here is what GetSpeed
  // returns.
  float& speed = animations->skeletonAnimation->timeScale;
  if (state == State::On) {
    const float target = broken ? kOnSpeed.broken : kOnSpeed.whole;
    if (speed < target) speed = std::min(speed + kSpinUpRate * Time::Delta(), target);
  } else {
    const float target = broken ? kOffSpeed.broken : kOffSpeed.whole;
    if (speed > target) speed = std::max(speed - kSpinDownRate * Time::Delta(), target);
  }
}

// The monster faces the fan while its x scale is negative.
Sequence item_2_04_FanSwitch::FanOnSequenceCoroutine() {
  fanInProgress = true;
  Disable();
  ForgetHint("image_2_04_hint3_use_fan");
  const Ref<npc_2_04_Deverur> deverur = Deverur();

  float runTime = 0;
  // Only frames of this loop count towards the ten seconds. While an attack is awaited the count
  // stands still, and the attack leaves broken set, which ends the loop: one run hurts at most
  // once.
  while (runTime < kFanRunTime && !broken) {
    runTime += Time::Delta();
    if (deverur->LocalScaleX() < 0) co_await AttackSequenceCoroutine();
    co_await NextFrame();
  }

  // After an attack the fan is off already, and this only sets the same values again.
  FanOff();
  co_await Seconds(kSwitchRest);
  if (!broken) Enable();
  // Reached only after the attack's scream has ended. With no life left nothing is saved, since
  // the monster's death leaves the level.
  if (broken && deverur->lifes > 0) Globals::SaveGameWithBlocker(this, "AfterSwithAttack");
  fanInProgress = false;
}

Sequence item_2_04_FanSwitch::AttackSequenceCoroutine() {
  const Ref<npc_2_04_Deverur> deverur = Deverur();
  // The fan goes on turning during this wait, so a run can outlast its ten seconds.
  co_await While([deverur] { return deverur->dance; });
  // Taken only after the dance, so he can still move until then. It is held to the end of this
  // sequence, the scream included.
  const InputLock lock;
  Boy()->StopMove();
  // Not awaited, so that the fan can break while the hurt is still playing.
  RunLocked(deverur->FanAttackSequenceCoroutine());
  co_await Seconds(kFanHurtTime);

  // Both changes come before the next wait, so SpeedLogic never sees a broken fan that is still
  // on, whose target is 2.0. It slows from 0.6 to 0.1 instead, in about 0.8 seconds.
  FanOff();
  broken = true;
  co_await Seconds(deverur->animations->DurationToAnimationEnd() - kFanHurtTime);

  animations->Loop("broken_idle");
  if (deverur->lifes > 0) {
    co_await Seconds(kScreamAfterBreaking);
    co_await Run(deverur->ScreamSequenceCoroutine(false, "shake", 0));
  }
  co_await EndOfFrame();
}

// The stored airflowEnabled may come back true although state is not stored with it; for a whole
// fan, FanOff brings the two together again.
void item_2_04_FanSwitch::OnDeserialized() {
  if (broken) {
    animations->SetStartPose();
    animations->Loop("broken_idle");
    return;
  }
  // A checkpoint may have been written in the middle of a run, which is not stored: the switch comes back usable.
  FanOff();
  Enable();
}
