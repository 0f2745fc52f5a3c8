#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "engine/physics/physics.h"

namespace {

constexpr char kInside[] = "Subroom_A_Inside";
constexpr char kTongue[] = "Subroom_C_Tongue";
constexpr char kMeat[] = "Blocker2_Meat";

// Its light flickers between these sizes, for ever.
constexpr float kFlickerLeast = 0.8f;
constexpr float kFlickerMost = 1.1f;
// The beat comes this long after the last, and the eye blinks at a time drawn between the other two.
constexpr float kBeatPause = 4;
constexpr float kBlinkLeast = 2;
constexpr float kBlinkMost = 12;

// Where the other two blockers both stand, the meat fills the pit.
template <class Other>
void FillThePitIfBoth(const AItem& blocker) {
  if (blocker.scene->Item<Other>()->IsIn(Other::State::Enabled)) {
    blocker.scene->Item<item_5_05B_A_Blocker2_Meat>(kMeat)->ChangeState(item_5_05B_A_Blocker2_Meat::State::Enabled);
  }
}

}  // namespace

void item_5_05B_A_Heart::RegisterItem() {
  sceneInside = Subroom<scene_5_05B_A_Inside>(kInside);
  lightManager->StartShock(kFlickerLeast, kFlickerMost, 0);
  Run(StartBlinkingSequenceCoroutine());
  Run(StartBeatingSequenceCoroutine());
  onTarget.Add(this, &item_5_05B_A_Heart::OnTarget);
}

Sequence item_5_05B_A_Heart::StartBeatingSequenceCoroutine() {
  animations->Loop("idle_mix", 3);
  animations->Once("beat", 1);
  co_await Seconds(kBeatPause);
  while (true) {
    animations->StopAnimations(3);
    co_await animations->Play("beat", {.track = 1});
    animations->Loop("idle_mix", 3);
    co_await Seconds(kBeatPause);
  }
}

Sequence item_5_05B_A_Heart::StartBlinkingSequenceCoroutine() {
  while (true) {
    if (!sceneInside->firstTimeInsideInProgress) animations->Once("blink", 2);
    co_await RandomSeconds(kBlinkLeast, kBlinkMost);
  }
}

void item_5_05B_A_Heart::OnTarget() { Globals::StartCoroutineWithCursorManagement(this, TargetSequenceCoroutine()); }

// He bites into the evil on the heart, and the fight is shown close up.
Sequence item_5_05B_A_Heart::TargetSequenceCoroutine() {
  const Ref<Glimkin> head = Boy();
  head->StopMove();
  head->object->SetLocalRotation(0);
  co_await head->ShownAnimations()->Play("evil_attack_start");
  head->ShownAnimations()->Loop("evil_attack_loop");
  EnterSubroom(kTongue);
}

void item_5_05B_A_Heartgate::AwakeItem() {
  // The head is held back by it until the gate has swung open, though the gate can no longer be tapped.
  const Ref<Object> roll = object->FindChild("Collider/RollCollider");
  if (!roll) {
    Log::Error("item_5_05B_A_Heartgate Error: it has no 'Collider/RollCollider'");
    return;
  }
  roll->SetParent(object);
  rollCollider = roll->Get<Collider2D>();
}

void item_5_05B_A_Heartgate::RegisterItem() {
  ChangeState(State::BeginLevel);
  onTarget.Add(this, [this] { ChangeState(State::Open); });
}

void item_5_05B_A_Heartgate::BeginLevel_Enter() {
  animations->SetStartPose();
  animations->Once("begin_level");
  lightManager->StartFadeOut(0, Ease::linear);
}

Sequence item_5_05B_A_Heartgate::Introduction_Enter() {
  co_await animations->Play("introduction");
  // Opened meanwhile, it stays open.
  if (IsIn(State::Introduction)) ChangeState(State::Idle);
}

void item_5_05B_A_Heartgate::Idle_Enter() { animations->Loop("idle"); }

Sequence item_5_05B_A_Heartgate::Open_Enter() {
  const InputLock lock;
  Disable();
  co_await animations->Play("open");
  if (rollCollider) rollCollider->SetEnabled(false);
  co_await EndOfFrame();
}

void item_5_05B_A_Blocker1_Earwax::RegisterItem() { ChangeState(State::Disabled); }

void item_5_05B_A_Blocker1_Earwax::Enabled_Enter() {
  ShowAndEnable();
  FillThePitIfBoth<item_5_05B_A_Blocker3_Shit>(*this);
}

void item_5_05B_A_Blocker2_Meat::RegisterItem() { ChangeState(State::Disabled); }

void item_5_05B_A_Blocker3_Shit::RegisterItem() { ChangeState(State::Disabled); }

void item_5_05B_A_Blocker3_Shit::Enabled_Enter() {
  ShowAndEnable();
  FillThePitIfBoth<item_5_05B_A_Blocker1_Earwax>(*this);
}

REGISTER(item_5_05B_A_Heart, AItem);
DESCRIBE(item_5_05B_A_Heartgate, AItem) { STATES(Idle, Open, BeginLevel, Introduction); }
DESCRIBE(item_5_05B_A_Blocker1_Earwax, AItem) { STATES(Enabled, Disabled); }
DESCRIBE(item_5_05B_A_Blocker2_Meat, AItem) { STATES(Enabled, Disabled); }
DESCRIBE(item_5_05B_A_Blocker3_Shit, AItem) { STATES(Enabled, Disabled); }
