#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"

#include "chapters/ch5_finale_epilogue/epilogue/epilogue.h"
#include "chapters/ch5_finale_epilogue/epilogue/family.h"

namespace {

using Grandpa = npc_6_01_Grandpa;

// A minute of choking, not counting the time spent in the diary, behind a black screen or in a rescue attempt.
constexpr float kDeathTime = 60;
constexpr float kSwelling = 1.17f;
constexpr float kSwellTime = 0.4f;
constexpr float kFallenChairZ = -4.75f;
constexpr float kStandingZ = -5.45f;
constexpr float kReturnFromDrawerTime = 6;
constexpr float kRestoringTimeScale = 1000;
constexpr float kScreenWarmUp = 0.6f;

}  // namespace

void Grandpa::AwakeItem() {
  bone = scene->object->Child("Background/Mesh/skel_6_01_bone")->Get<mono_6_01_Bone>();
  animationsFollower = object->Get<AnimationFollower>();
  animationsFollower->SetEnabled(false);
}

void Grandpa::RegisterItem() {
  animations->AddEventCallback("spawn_bone", this, [this] { bone->StartBone(); });
  animations->AddEventCallback("gk_walk", this, &Grandpa::SuccessfulGKWalkEvent);
  OnBoyEvent("happy_all", this, &Grandpa::HappyAllEvent);
  onTarget.Add(this, Locked(&Grandpa::TapSequenceCoroutine));
  onLogic.Add(this, &Grandpa::CountDeath);
  animations->SetSkin("with_dental");
}

// He laughs, has his say, swells and chokes, and tips his chair over as he rises; the dog and the eelpout take fright,
// and the boy, who may now get down from his seat.
Sequence Grandpa::StartSequenceCoroutine() {
  animations->Loop("sit_happy");
  co_await Seconds(6);
  animations->Loop("speak_happy");
  co_await animations->ToEnd();

  animations->SetStartPose();
  Run(SwellSequenceCoroutine());
  co_await animations->Play("wrong_start");

  animations->Loop("wrong");
  chokeInProgress = true;
  const Ref<AItem> chair = scene->Item("Chair");
  co_await chair->animations->Play("fall");

  chair->object->SetZ(kFallenChairZ);
  object->SetZ(kStandingZ);
  Run(Dog()->ReactionFearSequenceCoroutine());
  Run(Eelpout()->ReactionFearSequenceCoroutine());
  BoyLoops("sit_fear");
  scene_6_01_Main::canGetDown = true;
}

Sequence Grandpa::SwellSequenceCoroutine() {
  co_await Over(kSwellTime, [this](float progress) {
    const float k = 1 + (kSwelling - 1) * progress;
    object->SetLocalScale(Vec3(k, k, k));
  });
}

Ref<npc_6_01_Devirez> Grandpa::Dog() const { return scene->Npc<npc_6_01_Devirez>("Devirez"); }
Ref<npc_6_01_Eelpout> Grandpa::Eelpout() const { return scene->Npc<npc_6_01_Eelpout>("Eelpout"); }

void Grandpa::HappyAllEvent() {
  Run(Dog()->ReactionHappySequenceCoroutine());
  Run(Eelpout()->ReactionHappySequenceCoroutine());
}

// He has walked up to the choking man; he goes round behind him and takes hold.
Sequence Grandpa::TapSequenceCoroutine() {
  rescueLock_.emplace();
  Boy()->StartMoveSystem(Vec2(helpers["StandHelper2"]->Position()),
                         {.eventOnStartMove = false, .arrivedCallback = [this](bool) { ArrivedToRescue(); }});
  co_await NextFrame();
}

void Grandpa::ArrivedToRescue() {
  rescueLock_.reset();
  // He holds the grandfather from behind, and so faces him.
  Boy()->FaceTowards(object);
  animationsFollower->SetEnabled(true);
  effortTime = 0;
  animations->Once("effort_choke_start_0");
  effortCoroutine = RunLocked(Boy()->StartEffortSequenceCoroutine({.anim = "effort_choke",
                                                                   .startStage = 0,
                                                                   .stages = 2,
                                                                   .Successful = [this] { Successful(); },
                                                                   .Failure = [this] { Failure(); },
                                                                   .clickMin = 15,
                                                                   .timeLimitPositive = true,
                                                                   .startLevel = 0.25f,
                                                                   .clickStrength = 0.05f,
                                                                   .fraction = 0.1f,
                                                                   .timeLimit = 10,
                                                                   .startPose = false}));
}

// He lets go and steps back; the grandfather chokes on. The boy takes his pose before he sets off, so that the walk
// plays over it rather than the pose over the walk.
void Grandpa::Failure() {
  animationsFollower->SetEnabled(false);
  rescueLock_.emplace();
  animations->SetStartPose();
  animations->Loop("wrong");
  BoyRests();
  Boy()->ShownAnimations()->Once("idle_sad");
  Boy()->StartMoveSystem(Vec2(helpers["StandHelper"]->Position()), {.arrivedCallback = [this](bool) {
                           rescueLock_.reset();
                           Boy()->Face(Glimkin::kRight);
                         }});
}

void Grandpa::Successful() {
  chokeInProgress = false;
  RunLocked(SuccessSequenceCoroutine());
}

// The bone is out: he gets up laughing, the boy steps back and dances, and the bone switches the television on.
Sequence Grandpa::SuccessSequenceCoroutine() {
  rescueLock_.emplace();
  animationsFollower->SetEnabled(false);
  BoyRests();
  animations->SetStartPose();
  co_await animations->Play("stand_happy_start");

  animations->Loop("stand_happy");
  standHappy = true;
  Disable();
  BoyRests();
  co_await BoyPlays("dance2");

  BoyRests();
  Boy()->MoveSystem()->ChangeMovingMode("walk", "");
  Globals::SaveGame("EpilogAfterStartSequence");
  co_await EndOfFrame();
  rescueLock_.reset();
}

void Grandpa::SuccessfulGKWalkEvent() {
  Boy()->StartMoveSystem(Vec2(helpers["StandHelper"]->Position()), {.arrivedCallback = [this](bool) {
                           rescueLock_.reset();
                           Boy()->Face(Glimkin::kRight);
                           BoyRests();
                           Boy()->ShownAnimations()->Once("idle_sad");
                         }});
}

void Grandpa::CountDeath() {
  if (!chokeInProgress || CursorManager::effortCursor || FadeManager::FadeInProgress() || deathInProgress) return;
  if (GameSceneManager::actualSubScene != GameSceneManager::mainScene) return;
  effortTime += Time::Delta();
  if (effortTime > kDeathTime) RunLocked(DeathSequenceCoroutine());
}

Sequence Grandpa::DeathSequenceCoroutine() {
  deathInProgress = true;
  if (GameSceneManager::actualSubScene != GameSceneManager::mainScene) {
    ReturnToMainRoom("drawer_reach_reverse");
    co_await Seconds(kReturnFromDrawerTime);
  }

  Disable();
  animationsFollower->SetEnabled(false);
  Boy()->StopEffortCoroutine(effortCoroutine);
  Boy()->StopMove();
  co_await NextFrame();

  Boy()->StopMove();
  Boy()->ShownAnimations()->Once("idle_sad");
  Boy()->FaceTowards(object);
  animations->SetEventCallback("grandpa_death", this, &Grandpa::DeathEvent);
  animations->SetStartPose();
  co_await animations->Play("death_start");
}

// He is gone, and the boy weeps.
void Grandpa::DeathEvent() {
  Boy()->StopMove();
  BoyRests();
  BoyLoops("cry");
  RunLocked(Boy()->StartGameOverSequenceCoroutine());
}

void Grandpa::OnDeserialized() { RunRestoring(this, RestoreSequenceCoroutine()); }

Sequence Grandpa::RestoreSequenceCoroutine() {
  SpeedUpAnimation();
  if (standHappy) {
    animations->Loop("stand_happy");
    HappyAllEvent();
    // A checkpoint may have been written before the bone reached the button, and it alone switches the set on.
    scene->Item<item_6_01_TV>("TV")->ChangeState(item_6_01_TV::State::TurnedOn);
  }
  co_await animations->ToEnd();
  SlowDownAnimation();
}

DESCRIBE(npc_6_01_Grandpa, AItem) {
  FIELD(effortTime);
  FIELD(chokeInProgress);
  FIELD(deathInProgress);
  STORED(standHappy);
}

void mono_6_01_Bone::OnCreate() { animations = object->Get<AnimationsFramework>(); }

void mono_6_01_Bone::OnStart() {
  animations->LookForSkeletonAnimation();
  animations->meshRenderer->SetEnabled(false);
}

void mono_6_01_Bone::StartBone() { Globals::StartCoroutineWithCursorManagement(this, FlySequenceCoroutine()); }

Sequence mono_6_01_Bone::FlySequenceCoroutine() {
  animations->SetEventCallback("turn_on_tv", this, &mono_6_01_Bone::TurnOnTVEvent);
  animations->meshRenderer->SetEnabled(true);
  animations->SetStartPose();
  const Wait flight = animations->Play("fly");
  boneShowed = true;
  co_await flight;
}

void mono_6_01_Bone::TurnOnTVEvent() {
  GameSceneManager::mainScene->Item<item_6_01_TV>("TV")->ChangeState(item_6_01_TV::State::TurnedOn);
}

void mono_6_01_Bone::OnDeserialized() {
  if (boneShowed) RunRestoring(this, RestoreSequenceCoroutine());
}

// It lies where its flight ended. The television keeps its own state.
Sequence mono_6_01_Bone::RestoreSequenceCoroutine() {
  const float timeScale = animations->GetTimeScale();
  animations->SetTimeScale(kRestoringTimeScale);
  animations->meshRenderer->SetEnabled(true);
  animations->SetStartPose();
  co_await animations->Play("fly");
  animations->SetTimeScale(timeScale);
}

DESCRIBE(mono_6_01_Bone, Component) { STORED(boneShowed); }

void item_6_01_TV::RegisterItem() {
  ChangeState(State::TurnedOff);
  onTarget.Add(this, Locked(&item_6_01_TV::TapSequenceCoroutine));
}

void item_6_01_TV::TurnedOn_Enter() {
  animations->Loop("on");
  lightManager->StartFadeIn(kScreenWarmUp);
  Enable();
}

Sequence item_6_01_TV::TapSequenceCoroutine() {
  EnterSubroom("Subroom_Credits");
  co_await NextFrame();
}

DESCRIBE(item_6_01_TV, AItem) { STATES(TurnedOff, TurnedOn); }
