#include "chapters/ch4/skullberry/barrel.h"

#include "chapters/ch4/skullberry/ground.h"

namespace {

constexpr char kHintNet[] = "image_4_04B_hint02_barrel_vomit";
constexpr char kHintTrampoline[] = "image_4_04B_hint03_trampoline_vomit";

}  // namespace

void item_4_04B_Barrel::AwakeItem() {
  barrelOnGroundObstacle = ObstacleNamed("BarrelOnGroundObstacle");
  barrelInWebObstacle1 = ObstacleNamed("BarrelObstacle1");
  barrelInWebObstacle2 = ObstacleNamed("BarrelObstacle2");
  // The capsule first, the sphere second, as the level lists them.
  const std::vector<Ref<PickCollider>> shapes = object->Child("Collider")->GetAll<PickCollider>();
  hangingShape = shapes.at(0);
  lyingShape = shapes.at(1);
}

void item_4_04B_Barrel::RegisterItem() {
  animations->AddEventCallback("trampoline_barrel_fall", this, &item_4_04B_Barrel::TrampolineBarrelFallEvent);
  animations->AddEventCallback("net_barrel_fall", this, &item_4_04B_Barrel::NetBarrelFallEvent);
  onTarget.Add(this, &item_4_04B_Barrel::OnTarget);
  ground = scene->Item<item_4_04B_Ground>("Ground");
  ChangeState(State::HangOnTheNet);
}

// Lying on the soil, it is reached from the panes by a jump down first, which the ground sees to.
Ref<Object> item_4_04B_Barrel::GetStandHelper() {
  if (!IsIn(State::BarrelOnTheGround)) return helpers["StandHelper"];
  return ground->StandOnTheGround(this, helpers["GroundStandHelper"]);
}

void item_4_04B_Barrel::UseHangingShape(bool hanging) {
  hangingShape->SetEnabled(hanging);
  lyingShape->SetEnabled(!hanging);
}

void item_4_04B_Barrel::SetWebObstacles(bool on) {
  barrelInWebObstacle1->SetEnabled(on);
  barrelInWebObstacle2->SetEnabled(on);
}

// Hanging. After a second the net and the trampoline begin to sway, unless a restore has brought the barrel down
// meanwhile: it must not show in the net again.
Sequence item_4_04B_Barrel::HangOnTheNet_Enter() {
  barrelOnGroundObstacle->SetEnabled(false);
  SetWebObstacles(true);
  UseHangingShape(true);
  co_await Seconds(1);
  if (!IsIn(State::HangOnTheNet)) co_return;
  animations->Loop("net_idle", 0);
  animations->StopAnimations(0);
  animations->Loop("net_idle", kNetTrack);
  animations->Loop("trampoline_idle", kTrampolineTrack);
}

void item_4_04B_Barrel::BarrelHittedEvent() { Run(BarrelHittedSequenceCoroutine()); }

Sequence item_4_04B_Barrel::BarrelHittedSequenceCoroutine() {
  co_await animations->Play("net_hit", {.track = kNetTrack});
  if (IsIn(State::HangOnTheNet)) animations->Loop("net_idle", kNetTrack);
}

void item_4_04B_Barrel::TrampolineHittedEvent(int track) { Run(TrampolineHittedSequenceCoroutine(track)); }

Sequence item_4_04B_Barrel::TrampolineHittedSequenceCoroutine(int track) {
  trampolineDamaged = true;
  co_await animations->Play("trampoline_vomit", {.track = track});
}

// The net torn over a whole trampoline: the barrel drops onto it, and the camera looks.
Sequence item_4_04B_Barrel::Fall1_Enter() {
  const InputLock lock;
  animations->Once("net_vomit", kNetTrack);
  co_await Seconds(1.5f);
  scene->MoveCamera(helpers["BarrelTrampolineHelper"]->Position(), 1.5f);
  co_await Seconds(animations->DurationToAnimationEnd(kNetTrack));
  co_await Seconds(1.5f);
  scene->ReturnMoveCamera(1);
  co_await Seconds(1);
  ForgetHint(kHintNet);
  ChangeState(State::OnTheTrampoline);
  co_await EndOfFrame();
  onTrampoline = true;
}

// The net torn over a trampoline torn before: the barrel drops through it to the ground.
Sequence item_4_04B_Barrel::Fall2_Enter() {
  const InputLock lock;
  animations->Once("net_vomit", kNetTrack);
  co_await Seconds(1.5f);
  scene->MoveCamera(helpers["BarrelGroundHelper"]->Position(), 2);
  co_await Seconds(animations->DurationToAnimationEnd(kNetTrack));
  co_await Seconds(1);
  ForgetHint(kHintTrampoline);
  ChangeState(State::BarrelOnTheGround);
  co_await Seconds(1);
  scene->ReturnMoveCamera(1);
  co_await Seconds(1);
  co_await EndOfFrame();
}

void item_4_04B_Barrel::NetBarrelFallEvent() {
  if (trampolineDamaged) {
    RunLocked(NetBarrelFallOnGroundSequenceCoroutine());
  } else {
    RunLocked(NetBarrelFallOnTrampolineSequenceCoroutine());
  }
}

Sequence item_4_04B_Barrel::NetBarrelFallOnGroundSequenceCoroutine() {
  co_await animations->Play("barrel_net_fall", {.track = kNetTrack});
  co_await animations->Play("barrel_trampoline_fall", {.track = kTrampolineTrack});
}

Sequence item_4_04B_Barrel::NetBarrelFallOnTrampolineSequenceCoroutine() {
  co_await animations->Play("barrel_net_fall", {.track = kNetTrack});
  co_await animations->Play("trampoline_barrel", {.track = kTrampolineTrack});
  SetWebObstacles(false);
  hangingShape->SetEnabled(false);
}

void item_4_04B_Barrel::TrampolineBarrelFallEvent() {
  if (IsIn(State::OnTheTrampoline)) RunLocked(Fall3SecondPartSequenceCoroutine());
}

// A shot at the trampoline under the barrel: it falls through to the ground.
Sequence item_4_04B_Barrel::Fall3SecondPartSequenceCoroutine() {
  const InputLock lock;
  animations->Once("barrel_trampoline_fall", kTrampolineTrack);
  scene->MoveCamera(helpers["BarrelGroundHelper"]->Position(), 1.5f);
  co_await Seconds(animations->DurationToAnimationEnd(kTrampolineTrack) - 0.5f);
  ForgetHint(kHintTrampoline);
  ChangeState(State::BarrelOnTheGround);
  co_await Seconds(2);
  scene->ReturnMoveCamera(1);
  co_await Seconds(1);
  co_await EndOfFrame();
}

// Both roads end here. The hint of the net is forgotten on either, so that it never stands before the later ones.
void item_4_04B_Barrel::BarrelOnTheGround_Enter() {
  if (isDesarializing) {
    isDesarializing = false;
  } else {
    PlaySound("Barrel_hit_ground", helpers["BarrelGroundHelper"]);
  }
  barrelOnGroundObstacle->SetEnabled(true);
  SetWebObstacles(false);
  UseHangingShape(false);
  onTrampoline = false;
  onGround = true;
  ForgetHint(kHintNet);
  ForgetHint(kHintTrampoline);
  Globals::SaveGame("BarrelOnGround");
}

void item_4_04B_Barrel::OnTarget() {
  if (IsIn(State::HangOnTheNet)) {
    RunLocked(TargetInTheWebSequenceCoroutine());
  } else if (IsIn(State::BarrelOnTheGround)) {
    RunLocked(TargetOnTheGroundSequenceCoroutine());
  }
}

Sequence item_4_04B_Barrel::TargetInTheWebSequenceCoroutine() {
  SetBoyEvent("barrel_touch", this, &item_4_04B_Barrel::BarrelHittedEvent);
  co_await BoyPlays("barrel_touch", {.track = 1});
}

Sequence item_4_04B_Barrel::TargetOnTheGroundSequenceCoroutine() {
  co_await BoyPlays("barrel_look", {.track = 1});
  EnterSubroom("Subroom_A_Barrel");
}

// A restore replays the falls at speed. A loop that the hanging barrel began before the restore came is dropped
// first, so that it cannot pull a fallen barrel back into the net.
void item_4_04B_Barrel::OnDeserialized() {
  if (onTrampoline || onGround) {
    animations->StopAnimations(kNetTrack);
    animations->StopAnimations(kTrampolineTrack);
  }
  if (onTrampoline) {
    RunRestoring(this, RestoreOnTrampolineCoroutine());
  } else if (onGround) {
    isDesarializing = true;
    RunRestoring(this, RestoreOnGroundCoroutine());
  } else if (trampolineDamaged) {
    RunRestoring(this, RestoreBrokenTrampolineCoroutine());
  }
}

Sequence item_4_04B_Barrel::RestoreOnTrampolineCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("barrel_net_fall", {.track = kNetTrack});
  co_await animations->Play("trampoline_barrel", {.track = kTrampolineTrack});
  SlowDownAnimation();
  ChangeState(State::OnTheTrampoline);
  co_await NextFrame();
}

Sequence item_4_04B_Barrel::RestoreOnGroundCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("trampoline_vomit", {.track = kRestoredDamageTrack});
  co_await animations->Play("barrel_trampoline_fall", {.track = kTrampolineTrack});
  SlowDownAnimation();
  ChangeState(State::BarrelOnTheGround);
  co_await NextFrame();
}

Sequence item_4_04B_Barrel::RestoreBrokenTrampolineCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("trampoline_vomit", {.track = kRestoredDamageTrack});
  SlowDownAnimation();
  co_await NextFrame();
}

DESCRIBE(item_4_04B_Barrel, AItem) {
  STORED(trampolineDamaged);
  STORED(onTrampoline);
  STORED(onGround);
  FIELD(isDesarializing);
  STATES(HangOnTheNet, OnTheTrampoline, Fall1, Fall2, BarrelOnTheGround);
}
