#include "chapters/ch5_attic_bunny/snotty_bunny/medkit.h"

#include <cmath>
#include <numbers>

#include "chapters/ch5_attic_bunny/snotty_bunny/closeups.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"

namespace {

constexpr char kHintTakeTransistor[] = "image_5_02B_hint05_pickup_transistor";
constexpr char kHintUseTransistor[] = "image_5_02B_hint06_use_transistor";
constexpr char kHintFindTape[] = "image_5_02B_hint07_find_tape";
constexpr char kHintTakeTape[] = "image_5_02B_hint08_pickup_tape";

// The close-up fades in while the dog's paw is still on its way into the box.
constexpr float kReachOverlap = 0.8f;
// Into "take_tape", when the paw flings the tape out.
constexpr float kThrowAt = 2.65f;
// Used from the room, the transistor waits for the panel's view to have faded in.
constexpr float kPanelFadeIn = 2;

Ref<Glimkin> Dog() { return Globals::devirez; }
Ref<AnimationsFramework> Paw() { return mono_5_02_RotatinPaw::animationsFramework; }
Ref<AnimationsFramework> Hand() { return scene_5_02_Vacuum::glimkinAnimations; }
Ref<SubGameScene> Panel() { return Subroom("Subroom_Vacuum"); }

}  // namespace

// The box in the room

void item_5_02_Medkit::SetOpen(bool value) {
  open = value;
  if (open) animations->Once("open");
}

void item_5_02_Medkit::RegisterItem() { onTarget.Add(this, Locked(&item_5_02_Medkit::ReachSequenceCoroutine)); }

Sequence item_5_02_Medkit::ReachSequenceCoroutine() {
  co_await Dog()->animations->Play("medkit_reach", {.endEarly = kReachOverlap});
  EnterSubroom("Subroom_Medkit");
  co_await NextFrame();
}

DESCRIBE(item_5_02_Medkit, AItem) { type.StoredProperty("Open", &Self::Open, &Self::SetOpen); }

// The box's door

void item_5_02_MedkitDoor::RegisterItem() {
  Paw()->AddEventCallback("door_open", this, &item_5_02_MedkitDoor::DoorOpenEvent);
  onClick.Add(this, Locked(&item_5_02_MedkitDoor::OpenRequestSequenceCoroutine));
}

Sequence item_5_02_MedkitDoor::OpenRequestSequenceCoroutine() { co_await Paw()->PlayFromStartPose("door_open"); }

void item_5_02_MedkitDoor::DoorOpenEvent() { RunLocked(DoorSequenceCoroutine()); }

Sequence item_5_02_MedkitDoor::DoorSequenceCoroutine() {
  animations->Once("animation");
  MainRoom()->Item<item_5_02_Medkit>("Medkit")->SetOpen(true);
  co_await animations->ToEnd();
  Disable();
}

REGISTER(item_5_02_MedkitDoor, AItem);

// The tape in the box

void item_5_02_PlasterInMedkit::RegisterItem() {
  Paw()->AddEventCallback("tape_remove", this, [this] { Hide(); });
  onClick.Add(this, Locked(&item_5_02_PlasterInMedkit::TakeSequenceCoroutine));
}

// The paw flings the tape out of the box; back in the room the dog draws its paw out, and the tape flies.
Sequence item_5_02_PlasterInMedkit::TakeSequenceCoroutine() {
  ForgetHint(kHintFindTape);
  Paw()->Once("take_tape");
  co_await Seconds(kThrowAt);
  PlaySound("Devirez_tape_throw");
  co_await Paw()->ToEnd();

  ReturnToMainRoom();
  MainRoom()->Item("Medkit")->Disable();
  const Ref<item_5_02_Plaster> tape = MainRoom()->Item<item_5_02_Plaster>("Plaster");
  tape->ShowAndEnable();
  co_await Seconds(1);
  Dog()->animations->Once("medkit_reach_reverse");
  co_await Seconds(0.5f);
  tape->RunLocked(tape->PlasterDropFromMedkitSequenceCoroutine());
  co_await Dog()->animations->ToEnd({.endEarly = 0.5f});
  Dog()->animations->Loop("fly_happy");
  Disable();
}

REGISTER(item_5_02_PlasterInMedkit, AItem);

// The box's way back

void item_5_02_ReturnFromMedkit::OnExit() { RunLocked(ReturnSequenceCoroutine()); }

Sequence item_5_02_ReturnFromMedkit::ReturnSequenceCoroutine() {
  ReturnToMainRoom();
  co_await Seconds(1.2f);
  co_await Dog()->animations->Play("medkit_reach_reverse");
  Dog()->animations->Loop("fly_happy");
}

REGISTER(item_5_02_ReturnFromMedkit, AItem);

// The tape in the room

void item_5_02_Plaster::RegisterItem() {
  OnBoyEvent("tape_remove", this, &item_5_02_Plaster::HideAndDisable);
  OnBoyEvent("tape_add_inventory", this, &item_5_02_Plaster::AddPlasterToInventory);
  OnBoyEvent("tape_remove_inventory", this, &item_5_02_Plaster::RemoveFromInventory);
  HideAndDisable();
}

void item_5_02_Plaster::AddPlasterToInventory() {
  AddToInventory();
  canPerformSave = true;
}

bool item_5_02_Plaster::OnUse(Ref<AItem> target) {
  if (!target.Is<item_5_02_VacuumPipeHole>()) return false;
  const Ref<item_5_02_VacuumPipeHole> hole = target.As<item_5_02_VacuumPipeHole>();
  hole->RunLocked(hole->FixSequenceCoroutine());
  return true;
}

// Out of the box and left across the room: it bounces lower and lower, strikes the right mound and crawls to a stop
// in it.
Sequence item_5_02_Plaster::PlasterDropFromMedkitSequenceCoroutine() {
  constexpr float kFlight = 2.5f;
  constexpr float kSpeedLeft = 4.25f;
  constexpr float kBounceDepth = 4.5f;
  constexpr float kMoundAt = 0.91f;
  Show();
  const Vec3 start = object->Position();
  float time = 0;
  float spin = -3000;
  float pace = 1;
  bool moundHit = false;
  while (time < kFlight) {
    time += Time::Delta() * pace;
    const float progress = time / kFlight;
    const float bounce = (1 - 0.5f * progress) * std::abs(std::cos(2 * time - std::numbers::pi_v<float> / 5)) - 1;
    object->SetPosition(start + Vec3(-kSpeedLeft * time, bounce * kBounceDepth, 0));
    object->SetRotation(spin * progress);
    if (progress > kMoundAt) {
      spin = 700;
      pace = std::max(0.05f, (progress - kMoundAt) * -0.45f / (1 - kMoundAt) + 0.5f);
      if (!moundHit) MainRoom()->Item("SnotMoundRight")->animations->Once("hit");
      moundHit = true;
    }
    co_await NextFrame();
  }
  Enable();
}

void item_5_02_Plaster::OnTargetCollect() { RunLocked(PickUpSequenceCoroutine()); }

// He takes it with his mouth, and the checkpoint waits until it is his.
Sequence item_5_02_Plaster::PickUpSequenceCoroutine() {
  ForgetHint(kHintTakeTape);
  Boy()->object->SetRotation(0);
  co_await BoyPlays("tape_take");
  BoyRests();
  co_await NextFrame();
  while (!canPerformSave) co_await NextFrame();
  Globals::SaveGame("TapeCollected");
  co_await NextFrame();
}

DESCRIBE(item_5_02_Plaster, AItem) { FIELD(canPerformSave); }

// The transistor

void item_5_02_Transistor::RegisterItem() {
  OnBoyEvent("transistor_remove", this, &item_5_02_Transistor::HideAndDisable);
  OnBoyEvent("transistor_add_inventory", this, &item_5_02_Transistor::AddToInventory);
}

void item_5_02_Transistor::OnTargetCollect() { RunLocked(TakeSequenceCoroutine()); }

// He noses it up from the floor, turned to the left as it lies.
Sequence item_5_02_Transistor::TakeSequenceCoroutine() {
  ForgetHint(kHintTakeTransistor);
  Boy()->object->SetRotation(0);
  Boy()->MoveSystem()->direction = Glimkin::kLeft;
  Boy()->ShownAnimations()->SetTimeScale(0.5f);
  co_await BoyPlays("transistor_take");
  Boy()->MoveSystem()->direction = Glimkin::kRight;
}

bool item_5_02_Transistor::OnUse(Ref<AItem> target) {
  if (!target.Is<item_5_02_TransistorPort>() && !target.Is<item_5_02_Vacuum>()) return false;
  ForgetHint(kHintUseTransistor);
  RunLocked(UseOnTransistorPortSequenceCoroutine());
  return true;
}

Sequence item_5_02_Transistor::UseOnTransistorPortSequenceCoroutine() {
  if (!GameSceneManager::actualSubScene.Is<scene_5_02_Vacuum>()) {
    EnterSubroom("Subroom_Vacuum");
    co_await Seconds(kPanelFadeIn);
  }
  co_await Hand()->Play("transistor_use");
  Hand()->Loop("idle");
}

void item_5_02_Transistor::TransistorInEvent() {
  Panel()->Item<item_5_02_TransistorPort>("TransistorPort")->TransistorIn();
  RemoveFromInventory();
}

REGISTER(item_5_02_Transistor, AItem);

// The socket

void item_5_02_TransistorPort::RegisterItem() { onClick.Add(this, &item_5_02_TransistorPort::OnClick); }

void item_5_02_TransistorPort::OnClick() { Boy()->BetterNot(); }

void item_5_02_TransistorPort::TransistorIn() { RunLocked(TransistorInSequenceCoroutine()); }

// With the switch already on, the vacuum starts at once and the view closes for good.
Sequence item_5_02_TransistorPort::TransistorInSequenceCoroutine() {
  co_await animations->Play("transistor_in");
  co_await Hand()->ToEnd();
  transistorIn = true;
  if (Panel()->Item<item_5_02_VacuumSwitch>("VacuumSwitch")->turnOn) {
    ReturnToMainRoom();
    MainRoom()->Item("Vacuum")->Disable();
  }
  Disable();
}

void item_5_02_TransistorPort::OnDeserialized() {
  if (transistorIn) SkipToEndOf("transistor_in");
}

DESCRIBE(item_5_02_TransistorPort, AItem) { STORED(transistorIn); }

// The paw

Ref<AnimationsFramework> mono_5_02_RotatinPaw::animationsFramework;

void mono_5_02_RotatinPaw::OnCreate() { animationsFramework = object->Get<AnimationsFramework>(); }

void mono_5_02_RotatinPaw::OnStart() {
  scene = Subroom("Subroom_Medkit");
  paw = World::Get("skel_5_02_A_paw");
  startPosition = object->Position();
}

// It leans toward the height of the pointer, and sways as a paw held up in the air would.
void mono_5_02_RotatinPaw::OnFrame() {
  constexpr float kLeanPerUnit = -1.f / 30;
  constexpr float kLeanSpeed = 8;
  constexpr float kMostLean = 0.5f;
  constexpr int kFramesAtOnce = 5;
  if (GameSceneManager::actualSubScene != scene) {
    first = 0;
    return;
  }
  rotateTarget.z = (InputManager::mousePosition3D.y - scene->object->Position().y) * kLeanPerUnit;
  rotate.z += Time::Delta() * (rotateTarget.z - rotate.z) * kLeanSpeed;
  rotate.z = std::clamp(rotate.z, -kMostLean, kMostLean);
  if (first < kFramesAtOnce) {
    ++first;
    rotate.z = rotateTarget.z;
  }
  paw->SetLocalRotation(rotate.z * 180 / std::numbers::pi_v<float>);

  time += Time::Delta() * 3.5f;
  offset.x = 0.15f * std::sin(time);
  offset.y = 0.3f * std::sin(1.2f * time);
  object->SetPosition(startPosition + offset);
}

DESCRIBE(mono_5_02_RotatinPaw, Component) {
  FIELD(startPosition);
  FIELD(offset);
  FIELD(rotate);
  FIELD(rotateTarget);
  FIELD(paw);
  FIELD(first);
  FIELD(time);
}
