#include "chapters/ch5_finale_epilogue/possessed_grandpa/ear.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/acid.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "core/player/move_head.h"
#include "engine/physics/physics.h"

namespace {

constexpr char kInside[] = "Subroom_A_Inside";
constexpr char kEar[] = "Subroom_E_Ear";
constexpr char kHintSausage[] = "image_5_05B_hint05_sausage";

// The close-up fades in while he still looks.
constexpr float kLookingIn = 3;
// Back inside before the figure has quite drawn its hand out.
constexpr float kTakeOverlap = 0.5f;
constexpr float kEating = 3;
constexpr float kVomiting = 6;
constexpr float kRolling = 2;
// Out of the jet he rolls on with a tenth of the speed that it gave him.
constexpr float kRollingDamping = 0.1f;
constexpr float kCameraEasing = 4.2f;

Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>(kInside); }

void ComeBackInside() {
  Inside()->fromEar = true;
  GameSceneManager::StartScene(GameSceneManager::GetSceneWithName(kInside));
}

}  // namespace

// The close-up

void scene_5_05B_E_Ear::AwakeScene() {
  earAnimations = AnimationsOf("skel_5_05B_E_ear");
  glimkinAnimations = AnimationsOf("skel_5_05B_E_glimkin");
}

void scene_5_05B_E_Ear::OnStart() {
  SubGameScene::OnStart();
  earAnimations->Loop("idle");
  const Ref<item_5_05B_E_Sausage> sausage = Item<item_5_05B_E_Sausage>("Sausage");
  glimkinAnimations->AddEventCallback("sausage_remove", sausage.Get(), &item_5_05B_E_Sausage::SausageRemoveEvent);
  glimkinAnimations->Loop("idle");
}

void scene_5_05B_E_Ear::BeginToFadeIn() {
  earAnimations->Loop("idle");
  SubGameScene::BeginToFadeIn();
}

void scene_5_05B_E_Ear::Logic() {
  posY += Time::Delta() * (GetTargetPositionY() - posY) * kCameraEasing;
  if (cameraMovement) cameraMovement->cameraOffsetFollowing.y = posY;
}

// A dream asked for here is dreamt by the head, inside, where he stays.
bool scene_5_05B_E_Ear::LeaveForDream() {
  ComeBackInside();
  return true;
}

DESCRIBE(scene_5_05B_E_Ear, SubGameScene) { FIELD(posY); }

// The ear, inside

void item_5_05B_A_Ear::RegisterItem() { onTarget.Add(this, Locked(&item_5_05B_A_Ear::TargetSequenceCoroutine)); }

Sequence item_5_05B_A_Ear::TargetSequenceCoroutine() {
  Boy()->object->SetLocalRotation(0);
  Boy()->MoveSystem()->direction = Glimkin::kLeft;
  co_await BoyPlays("ear_look");
  EnterSubroom(kEar);
  co_await Seconds(kLookingIn);
}

REGISTER(item_5_05B_A_Ear, AItem);

// The way back

void item_5_05B_E_ReturnFromEar::OnExit() {
  BoyRests();
  ComeBackInside();
}

REGISTER(item_5_05B_E_ReturnFromEar, ReturnItem);

// The sausage

void item_5_05B_E_Sausage::RegisterItem() {
  inside = Inside();
  acidLake = inside->Item<item_5_05B_A_AcidLake>("AcidLake");
  ear = inside->Item("Ear");
  pill = inside->Item<item_5_05B_A_Pill>("Pill");
  vomits = inside->object->Child("Mono/Vomits")->Get<mono_5_05B_A_Vomits>();
  onClick.Add(this, [this] { Run(SausageSequenceCoroutine()); });
}

// Out of the ear, the sausage is gone from the close-up, and cannot be taken twice.
void item_5_05B_E_Sausage::SausageRemoveEvent() {
  HideAndDisable();
  scene.As<scene_5_05B_E_Ear>()->earAnimations->Loop("tongue_inside");
}

Ref<Body2D> item_5_05B_E_Sausage::HeadBody() const { return Boy()->object->Get<Body2D>(); }

Sequence item_5_05B_E_Sausage::SausageSequenceCoroutine() {
  ear->Hide("ucho_kielbaska");
  ear->Disable();
  sausageVommitingInProgress = true;
  std::optional<InputLock> lock;
  lock.emplace();
  const Ref<AnimationsFramework> figure = scene.As<scene_5_05B_E_Ear>()->glimkinAnimations;
  co_await figure->Play("sausage_take", {.endEarly = kTakeOverlap});

  ComeBackInside();
  Boy()->object->SetLocalRotation(0);
  BoyRests();
  BoyLoops("eat_loop");
  co_await Seconds(kEating);
  Hints()->ForgetDream2(kHintSausage);
  co_await EndOfFrame();
  lock.reset();
  co_await VomitingCycleSequenceCoroutine();
}

Sequence item_5_05B_E_Sausage::VomitingCycleSequenceCoroutine() {
  while (true) {
    co_await While([] { return Hints()->IsDreaming(); });
    co_await VomitingPeriodSequenceCoroutine(kVomiting);
    if (CanCancelVomitting()) break;
    co_await RollingPeriodSequenceCoroutine(kRolling);
    if (CanCancelVomitting()) break;
    co_await NextFrame();
  }
  sausageVommitingInProgress = false;
  // Over for good: the jet's floor over the acid goes with it.
  inside->rollingVomitAcidCollider->SetEnabled(false);
}

bool item_5_05B_E_Sausage::CanCancelVomitting() {
  if (pill->vomitted) {
    BoyRests();
    Boy()->MoveSystem()->ChangeMovingMode("", "");
    vomits->StopVomiting();
    return true;
  }
  // His death is certain from the start of the game over, before `dead` is set.
  if (Boy()->dead || Boy()->gameOverCoroutineInProgress) {
    vomits->StopVomiting();
    return true;
  }
  if (acidLake->IsIn(item_5_05B_A_AcidLake::State::Empty)) {
    BoyRests();
    vomits->StopVomiting();
    return true;
  }
  return false;
}

Sequence item_5_05B_E_Sausage::VomitingPeriodSequenceCoroutine(float time) {
  inside->rollingVomitAcidCollider->SetEnabled(true);
  std::optional<InputLock> lock;
  lock.emplace();
  co_await NextFrame();

  if (CanCancelVomitting()) co_return;
  acidLake->Disable();
  ear->Disable();
  Boy()->StopMove();
  Boy()->object->SetLocalRotation(0);
  AGlimkin::MoveRoll.moveRotation = 0;
  HeadBody()->fixedAngle = true;
  Boy()->ShownAnimations()->Once("vomit_start");
  if (CanCancelVomitting()) co_return;
  co_await Boy()->ShownAnimations()->ToEnd();
  co_await EndOfFrame();

  lock.reset();
  if (CanCancelVomitting()) co_return;
  const int facing = Boy()->MoveSystem()->direction;
  Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Vomit);
  Boy()->MoveSystem()->direction = facing;
  BoyLoops("vomit_loop");
  Boy()->MoveSystem()->ChangeMovingMode("vomit_loop", "vomit_loop");
  AGlimkin::MoveVomit.hitPoint = {};
  vomits->StartVomiting();

  float remaining = time;
  do {
    remaining -= Time::Delta();
    vomits->UpdateVomiting(Vec3(AGlimkin::MoveVomit.hitPoint, 0));
    if (CanCancelVomitting() || Hints()->IsDreaming() || remaining <= 0) break;
    co_await NextFrame();
  } while (true);

  vomits->StopVomiting();
  HeadBody()->fixedAngle = false;
}

Sequence item_5_05B_E_Sausage::RollingPeriodSequenceCoroutine(float time) {
  std::optional<InputLock> lock;
  lock.emplace();
  if (CanCancelVomitting()) co_return;
  co_await BoyPlays("vomit_reverse");

  inside->rollingVomitAcidCollider->SetEnabled(false);
  co_await EndOfFrame();

  lock.reset();
  if (CanCancelVomitting()) co_return;
  Boy()->MoveSystem()->ResetMovingMode();
  // The ear stays shut: its sausage is out.
  acidLake->Enable();
  Boy()->StopMove();
  Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Roll);
  Boy()->MoveSystem()->ChangeMovingMode("", "");
  const Ref<Body2D> body = HeadBody();
  body->fixedAngle = false;
  body->velocity.x *= kRollingDamping;
  float remaining = time - Time::Delta();
  co_await NextFrame();

  while (!CanCancelVomitting()) {
    if (remaining <= 0 && !acidLake->InAcid()) co_return;
    remaining -= Time::Delta();
    co_await NextFrame();
  }
}

// A checkpoint written during the bouts holds the sausage eaten and the pill whole, and no bout running: the ear
// gives the sausage back, so that it can be taken again.
void item_5_05B_E_Sausage::OnDeserialized() {
  if (pill->vomitted || IsItemVisible()) return;
  ShowAndEnable();
  ear->Show("ucho_kielbaska");
  ear->Enable();
  inside->rollingVomitAcidCollider->SetEnabled(false);
  const Ref<Glimkin> head = ear->glimkinToInteract ? ear->glimkinToInteract : Boy();
  head->SwitchMode(AGlimkin::MoveTypeEnum::Roll);
  head->MoveSystem()->ResetMovingMode();
  scene.As<scene_5_05B_E_Ear>()->earAnimations->Loop("idle");
}

DESCRIBE(item_5_05B_E_Sausage, AItem) { FIELD(sausageVommitingInProgress); }
