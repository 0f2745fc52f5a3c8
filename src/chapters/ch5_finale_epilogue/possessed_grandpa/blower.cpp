/*
 * Blows the head away when it comes within reach of the stand point while the large lung is
 * enabled. The logic tick starts the blow animation, and that animation's own events drive the
 * rest: the start event stops the head and raises a flag, the next physics step turns the flag
 * into one push, and the end event fixes the body's angle again. While the first tour of the
 * inside runs, the events and the push do nothing, so a blow is only seen.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/blower.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/lungs.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kReach = 1;
// The push of one physics step, and its spin.
constexpr float kPush = 10000;
// The blow holds him this much longer.
constexpr float kHeld = 1;

}  // namespace

void item_5_05B_A_ChamberBlower::AwakeItem() { standHelper = object->Child("Helpers/StandHelper"); }

void item_5_05B_A_ChamberBlower::RegisterItem() {
  lung = scene->Item<item_5_05B_A_LungLarge>("LungLarge");
  animations->AddEventCallback("blow_start", this, &item_5_05B_A_ChamberBlower::BlowStartEvent);
  animations->AddEventCallback("blow_end", this, &item_5_05B_A_ChamberBlower::BlowEndEvent);
  animations->Loop("idle");
  onTarget.Add(this, [] {});
  onLogic.Add(this, &item_5_05B_A_ChamberBlower::OnLogic);
}

namespace {

bool TourRuns(Ref<SubGameScene> scene) { return scene->object->Get<scene_5_05B_A_Inside>()->firstTimeInsideInProgress; }

Ref<Body2D> HisBody() { return Boy()->object->Find<Body2D>(); }

}  // namespace

void item_5_05B_A_ChamberBlower::OnLogic() {
  // The flag stays up until the animation ends, so a head that remains in reach cannot start a
  // second blow over the first.
  if (!lung->IsIn(item_5_05B_A_LungLarge::State::Enabled) || blowInProgress || !Boy()) return;
  if (Distance(Boy()->object, standHelper) >= kReach) return;
  RunLocked(BlowSequenceCoroutine());
}

Sequence item_5_05B_A_ChamberBlower::BlowSequenceCoroutine() {
  blowInProgress = true;
  co_await animations->Play("blow");
  animations->Loop("idle");
  blowInProgress = false;
}

void item_5_05B_A_ChamberBlower::BlowStartEvent() {
  if (TourRuns(scene)) return;
  RunLocked(BlowStartSequenceCoroutine());
}

Sequence item_5_05B_A_ChamberBlower::BlowStartSequenceCoroutine() {
  Boy()->StopMove();
  co_await NextFrame();
  // Raised a frame after the stop, and used up by the physics step, not here.
  blow = true;
  co_await Seconds(kHeld);
}

// One push a blow, to the left and spinning.
void item_5_05B_A_ChamberBlower::OnPhysicsStep() {
  if (!blow || TourRuns(scene)) return;
  const Ref<Body2D> body = HisBody();
  // Without a body the flag stays up, and the push waits for a later step.
  if (!body) return;
  // The angle is freed first so that the torque can turn him.
  body->fixedAngle = false;
  body->AddTorque(Time::physicsStep * kPush);
  body->AddForce(Vec2(Time::physicsStep * -kPush, 0));
  blow = false;
}

void item_5_05B_A_ChamberBlower::BlowEndEvent() {
  if (TourRuns(scene)) return;
  if (const Ref<Body2D> body = HisBody()) body->fixedAngle = true;
}

DESCRIBE(item_5_05B_A_ChamberBlower, AItem) {
  FIELD(standHelper);
  FIELD(lung);
  FIELD(blowInProgress);
  FIELD(blow);
}
