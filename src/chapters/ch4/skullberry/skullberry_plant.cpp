#include "chapters/ch4/skullberry/skullberry_plant.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chapters/ch4/skullberry/barrel_closeup.h"
#include "chapters/ch4/skullberry/ground.h"
#include "chapters/ch4/skullberry/moth_dog.h"
#include "chapters/ch4/skullberry/vomit.h"
#include "engine/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/skeleton/bone_handle.h"

namespace {

using Devirez = npc_4_04B_Devirez::State;

// It wakes when he comes this near.
constexpr float kWakeDistance = 9;
// Nearer than this it attacks as soon as it may; farther, it looks again every this many seconds a unit.
constexpr float kAttackDistance = 8.5f;
constexpr float kAttackPausePerUnit = 0.667f;
// Its first attack since it woke, or since the game was continued, waits as it would for him at the edge of that reach,
// however near he is: time to see it awake and to get out of its line.
constexpr float kFirstPause = kAttackPausePerUnit * kAttackDistance;
constexpr float kWindUp = 2;
constexpr float kWindUpShakeAfter = 1;
constexpr float kWindUpShake = 0.05f;
constexpr float kWindUpShakeTime = 1.25f;
// The aim is taken this long after the wind-up.
constexpr float kAimDelay = 0.25f;
// The head's bone points its mouth along the aim when it stands this many degrees round from it.
constexpr float kMouthAngle = 165;
constexpr float kDegrees = 57.295776f;
// Its head bobs by this share of his height.
constexpr float kFollowHeight = 0.375f;
constexpr float kDeathTurn = 1.5f;

using Surface = item_4_04B_Ground::State;

bool InMainRoom() { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }

// Whether its mouth shows on the screen, so that he sees it wind up and spit.
bool InSight(const Ref<Object>& mouth) {
  const Ref<Camera> camera = Camera::Main();
  return camera && camera->View().Contains(Vec2(mouth->Position()));
}

void TurnHead(float angle) {
  mono_4_04B_SkullberryBoneRegister::registeredBoneRotator->SetLocalRotation(angle);
  mono_4_04B_SkullberryBoneRegister::registeredVomitBoneRotator->SetLocalRotation(-90 - angle);
}

bool HeadMirrored() { return mono_4_04B_SkullberryBoneRegister::registeredBoneRotator->Scale().x < 0; }

float HeadAngle() { return mono_4_04B_SkullberryBoneRegister::registeredBoneRotator->LocalRotation(); }

}  // namespace

void mono_4_04B_SkullberryBoneRegister::OnCreate() {
  registeredBoneRotator = object;
  registeredBonePosition = object->Parent();
  registeredVomitBoneRotator = object->FindChild("rzyg/rzyg_rotator");
  // These three the skullberry moves by hand; the rest of its bones follow its animations.
  for (const Ref<Object>& bone : {registeredBoneRotator, registeredBonePosition, registeredVomitBoneRotator}) {
    if (const Ref<BoneHandle> handle = bone->Find<BoneHandle>()) handle->mode = BoneHandle::Mode::Override;
  }
}

void npc_4_04B_Skullberry::AwakeItem() {
  isActive = false;
  deadInProgress = false;
  followInProgress = false;
  dir = {};
}

void npc_4_04B_Skullberry::RegisterItem() {
  onTarget.Add(this, &npc_4_04B_Skullberry::OnTarget);
  animations->AddEventCallback("eyes_close", this, &npc_4_04B_Skullberry::EyesClose);
  animations->AddEventCallback("eyes_open", this, &npc_4_04B_Skullberry::Eyes_Open);
  eye1LightManager = object->Child("Eye1Light")->Get<LightManager>();
  eye2LightManager = object->Child("Eye2Light")->Get<LightManager>();
  vomitHelper = scene->Item("Vomit")->helpers["TransformHelper"];
  devirez = scene->Npc<npc_4_04B_Devirez>("Devirez");
  ground = scene->Item<item_4_04B_Ground>("Ground");
  TurnHead(0);
  ChangeState(State::Sleep);
}

void npc_4_04B_Skullberry::EyesClose() {
  eye1LightManager->StartFadeOut(0);
  eye2LightManager->StartFadeOut(0);
}

void npc_4_04B_Skullberry::Eyes_Open() {
  eye1LightManager->StartFadeIn(0);
  eye2LightManager->StartFadeIn(0);
}

// Watches for him while it sleeps. The watch is its own run, so that a restore can end it.
Sequence npc_4_04B_Skullberry::Sleep_Enter() {
  EyesClose();
  animations->Loop("sleep");
  sleepWatch_ = Run(SleepWatchSequenceCoroutine());
  co_return;
}

Sequence npc_4_04B_Skullberry::SleepWatchSequenceCoroutine() {
  while (IsIn(State::Sleep)) {
    if (Distance(Boy()->object, object) < kWakeDistance) {
      ChangeState(State::Awake);
      co_return;
    }
    co_await NextFrame();
  }
}

Sequence npc_4_04B_Skullberry::Awake_Enter() {
  if (isActive) co_return;
  const InputLock lock;
  Boy()->StopMove();
  scene->MoveCamera(helpers["AwakeCameraHelper"]->Position(), 1);
  co_await Seconds(1);
  co_await animations->PlayFromStartPose("sleep_reverse");
  co_await animations->PlayFromStartPose("laugh_start");
  co_await animations->PlayFromStartPose("laugh_reverse");
  firstWait_ = true;
  ChangeState(State::Idle);
  Aim();
  scene->ReturnMoveCamera(1);
  co_await Seconds(1);
  co_await EndOfFrame();
  isActive = true;
}

void npc_4_04B_Skullberry::Aim() {
  if (!aiming_.IsRunning()) aiming_ = Run(RotateSequenceCoroutine());
}

// Turns its head after his, until it dies.
Sequence npc_4_04B_Skullberry::RotateSequenceCoroutine() {
  for (bool first = true; first || !IsIn(State::Dead); first = false) {
    dir = Vec3(Vec2(Boy()->GetHeadHelper()->Position()) - Vec2(vomitHelper->Position()), 0);
    // A mirrored skullberry turns the other way round: its bones take the aim as it sees it.
    const Vec2 seen(HeadMirrored() ? -dir.x : dir.x, dir.y);
    const float target = std::atan2(seen.y, seen.x) * kDegrees + kMouthAngle;
    TurnHead(LerpAngle(HeadAngle(), target, Time::Delta()));
    co_await NextFrame();
  }
}

// Its head bobs after his height, for as long as the level lasts.
Sequence npc_4_04B_Skullberry::FollowSequenceCoroutine() {
  followInProgress = true;
  const Ref<Object> bone = mono_4_04B_SkullberryBoneRegister::registeredBonePosition;
  const Vec3 start = bone->LocalPosition();
  Vec3 offset{};
  while (true) {
    const Vec3 target(0, kFollowHeight * Boy()->object->Position().y, 0);
    offset += (target - offset) * Time::Delta();
    bone->SetLocalPosition(start + offset);
    co_await NextFrame();
  }
}

// Waits for its next attack: at once while he is near, else after a pause that grows with his distance; the first
// after its wake-up or a continue never comes sooner than the pause for him at the edge of its reach, counted from when
// he is free to move. On the soil that pause counts only while it shows on his screen: a ball along the soil from off
// the screen is upon him almost as soon as it is seen, and a player who has just continued there has not seen the plant
// yet. On the panes, where its balls are what he waits for behind a target, it counts as ever.
Sequence npc_4_04B_Skullberry::Idle_Enter() {
  if (!followInProgress) Run(FollowSequenceCoroutine());
  animations->SetStartPose();
  animations->Loop("idle");
  const bool first = std::exchange(firstWait_, false);
  float t = 0;
  co_await NextFrame();
  while (true) {
    const bool unseen = ground->IsIn(Surface::OnTheGround) && !InSight(vomitHelper);
    t = first && (IsInputLocked() || unseen) ? 0 : t + Time::Delta();
    const float d = Distance(Boy()->object, object);
    const bool due = first ? t >= std::max(kFirstPause, kAttackPausePerUnit * d)
                           : d < kAttackDistance || t >= kAttackPausePerUnit * d;
    if (due) {
      const bool free = !IsInputLocked() || Boy()->dead || devirez->IsIn(Devirez::Dead);
      if (free && InMainRoom() && !deadInProgress) {
        ChangeState(State::Attack);
        co_return;
      }
      if (!IsIn(State::Idle)) co_return;
      t = 0;
    }
    co_await NextFrame();
  }
}

Sequence npc_4_04B_Skullberry::Attack_Enter() {
  co_await animations->PlayFromStartPose("prepare_start");
  if (deadInProgress) co_return;
  animations->Once("prepare_loop");
  animations->SetStartPose();
  animations->Loop("prepare_loop");
  const Ref<item_4_04B_Faucet> faucet =
      scene->items.Contains("Faucet") ? scene->Item<item_4_04B_Faucet>("Faucet") : nullptr;
  const auto faucetBusy = [&faucet] { return faucet && faucet->actionWithFaucetInProgress; };
  float windUp = kWindUp;
  float shake = kWindUpShakeAfter;
  bool shaken = false;
  while (true) {
    windUp -= Time::Delta();
    shake -= Time::Delta();
    if (!shaken && shake < 0) {
      shaken = true;
      Shake(kWindUpShake, kWindUpShakeTime);
    }
    if (windUp <= 0 && !devirez->speakWithDevirezInProgress && !faucetBusy()) break;
    co_await NextFrame();
  }

  co_await Seconds(kAimDelay);
  const Ref<item_4_04B_Vomit> vomit = scene->Item<item_4_04B_Vomit>("Vomit");
  vomit->dir = glm::length(dir) > 0 ? glm::normalize(dir) : Vec3(-1, 0, 0);
  if (deadInProgress) co_return;
  co_await animations->PlayFromStartPose("vomit_start");

  if (InMainRoom() && Boy()->ShownAnimations()->Playing() != "watering_can_use") {
    vomit->ChangeState(item_4_04B_Vomit::State::FlyToTarget);
  }
  if (deadInProgress) co_return;
  co_await animations->Play("vomit_loop");
  if (deadInProgress) co_return;
  co_await animations->Play("vomit_reverse");
  if (deadInProgress) co_return;
  ChangeState(State::Idle);
}

Sequence npc_4_04B_Skullberry::Dead_Enter() {
  const InputLock lock;
  deadInProgress = true;
  scene->MoveCamera(helpers["AwakeCameraHelper"]->Position(), 1);
  float progress = 0;
  for (bool first = true; first || progress < 1; first = false) {
    Globals::IncrementProgress(progress, kDeathTurn);
    TurnHead(LerpAngle(HeadAngle(), 0, Time::Delta()));
    co_await NextFrame();
  }
  Globals::soundSystem->StopEnviroments(0.5f);
  co_await animations->Play("death_start");
  if (const Ref<SoundSource>& music = SoundSystem::music) {
    music->Stop();
    music->volume = 0.7f;
    music->Play();
  }
  Globals::soundSystem->StopEnviroments(0.5f);
  devirez->ChangeState(Devirez::Free);
  scene->ReturnMoveCamera(3);
  co_await EndOfFrame();
}

void npc_4_04B_Skullberry::OnTarget() { RunLocked(TargetSequenceCoroutine()); }

Sequence npc_4_04B_Skullberry::TargetSequenceCoroutine() {
  co_await BoyPlays("pot_look");
  BoyRests();
  BoyLoops("idle");
}

// It stands on the soil: from the glass he jumps down first, and walks up to it from where he lands.
Ref<Object> npc_4_04B_Skullberry::GetStandHelper() {
  return ground->StandOnTheGround(Ref<AItem>(this), helpers["StandHelper"]);
}

// An active skullberry comes back to one wait for its next attack, its eyes lit; one that slept sleeps on. A watch
// from before the load ends: it would wake what is awake.
void npc_4_04B_Skullberry::OnDeserialized() {
  sleepWatch_.Stop();
  if (!isActive) {
    if (IsIn(State::Sleep)) ForceState(State::Sleep);
    return;
  }
  RunRestoring(this, RestoreCoroutine());
}

Sequence npc_4_04B_Skullberry::RestoreCoroutine() {
  firstWait_ = true;
  ForceState(State::Idle);
  Eyes_Open();
  Aim();
  co_await NextFrame();
}

DESCRIBE(npc_4_04B_Skullberry, AItem) {
  STORED(isActive);
  STATES(Sleep, Awake, Idle, Attack, Dead);
}

REGISTER(mono_4_04B_SkullberryBoneRegister, Component);
