#include "chapters/ch5_finale_epilogue/epilogue/epilogue.h"

#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"
#include "engine/platform/preferences.h"

namespace {

constexpr char kForceRestart[] = "Scene6_01ForceRestart";
constexpr char kStartInsideDrawer[] = "Scene6_01ShouldStartInsideDrawer";
// Once his feet are nearer than this, he has left his seat.
constexpr float kOffTheSeat = -4.5f;
// After a restore the chair lies fallen within a moment.
constexpr float kFallenAtOnce = 10;

constexpr float kLightRise = 8.5f;
constexpr float kLightRiseDelay = 0.5f;
constexpr float kGrandpaLightOn = 0.2f;
constexpr float kGrandpaLightDelay = 1.8f;
constexpr float kPeekabooHeld = 2;
constexpr float kKissHeld = 5;
constexpr int kEyesTrack = 0;
constexpr int kIdleTrack = 1;
constexpr int kKissTrack = 2;
constexpr int kPeekabooLoopTrack = 4;
constexpr int kPeekabooTrack = 5;

bool ForcedToRestart() { return Preferences::GetInt(kForceRestart) != 0; }

}  // namespace

void scene_6_01_Main::AwakeScene() {
  if (!sitingObstacle) sitingObstacle = ObstacleNamed("SittingObstacle");
}

void scene_6_01_Main::OnStart() {
  CoveredMainScene::OnStart();
  Boy()->AddBlocker(this);
}

// A fresh start passes here twice: first it hands over to the kiss, which comes back for the seated opening. A
// checkpoint skips both, and opens the diary at once when the player left the level from it.
void scene_6_01_Main::BeginToFadeIn() {
  // Straight from the finale the table is laid afresh, whatever an earlier ending left.
  if (ForcedToRestart()) {
    FadeManager::blockFadeManager = false;
  } else {
    LoadCheckpointOnFirstEntry();
  }
  if (IsNewGame() && PresentIntroOnce("Subroom_D_Final")) return;

  SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
  if (!isLoadingGame) return;
  blocking = false;
  const Ref<AnimationsFramework> chair = Item("Chair")->animations;
  chair->SetTimeScale(kFallenAtOnce);
  chair->Once("fall");
  if (firstTime && Preferences::GetInt(kStartInsideDrawer) > 0) OpenTheDiaryAtOnce();
}

void scene_6_01_Main::OpenTheDiaryAtOnce() {
  CursorManager::ResetCursorReferenceCount();
  Boy()->animations->Once("drawer_reach");
  EnterSubroom("Subroom_Drawer");
  firstTime = false;
}

void scene_6_01_Main::StartNewGame() {
  Preferences::SetInt(kForceRestart, 0);
  RunLocked(StartSequenceCoroutine());
}

Sequence scene_6_01_Main::StartSequenceCoroutine() {
  canGetDown = false;
  seated_.emplace(InputLock::Holds{}, std::source_location::current());
  blocking = true;
  Run(Npc<npc_6_01_Grandpa>("Grandpa")->StartSequenceCoroutine());
  BoyLoops("sit_idle");
  co_await Seconds(2);
  co_await BoyPlays("sit_look_at_eelpout");
  co_await Seconds(1);
  co_await BoyPlays("sit_look_at_eelpout_reverse");
  BoyLoops("sit_idle");
  co_await Seconds(0.5f);
  co_await BoyPlays("sit_speak");
  co_await BoyPlays("sit_idle");
  Boy()->MoveSystem()->ChangeMovingMode("walk_sad", "idle_sad");
  co_await NextFrame();

  co_await Until([] { return canGetDown; });
  co_await EndOfFrame();
  seated_.reset();
  co_await HandBackInputLock();

  // The same tap sets his first walk, which waits behind the blocker until he stands.
  co_await Until([] { return InputManager::clickDown; });
  co_await BoyPlays("sit_get_down");
  blocking = false;
  co_await Until([] { return Boy()->object->Position().z < kOffTheSeat; });
  sitingObstacle->SetEnabled(true);
}

DESCRIBE(scene_6_01_Main, CoveredMainScene) { FIELD(sitingObstacle); }

void scene_5_05B_D_Final::AwakeScene() {
  animations = object->Child("Background/skel_5_05B_D_bg")->Get<AnimationsFramework>();
  grandpaLight = object->Child("GrandpaLight")->Get<LightManager>();
  gkLight = object->Child("GKLight")->Get<LightManager>();
}

// Whether or not the kiss is shown, the boy's light begins to rise as the level loads.
void scene_5_05B_D_Final::OnStart() {
  SubGameScene::OnStart();
  gkLight->StartFadeOut(0);
  grandpaLight->StartFadeOut(0);
  gkLight->StartFadeIn(kLightRise, Ease::linear, kLightRiseDelay);
}

void scene_5_05B_D_Final::BeginToFadeIn() {
  RunLocked(PoseSequenceCoroutine());
  SubGameScene::BeginToFadeIn();
  watching_.emplace();
}

Sequence scene_5_05B_D_Final::PoseSequenceCoroutine() {
  animations->SetStartPose();
  animations->Loop("eye_mix", kEyesTrack);
  animations->Loop("idle", kIdleTrack);
  co_await NextFrame();
}

void scene_5_05B_D_Final::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  RunLocked(KissOpeningSequenceCoroutine());
}

Sequence scene_5_05B_D_Final::KissOpeningSequenceCoroutine() {
  animations->StopAnimations(kIdleTrack);
  const Wait peekaboo = animations->Play("peekaboo", {.track = kPeekabooTrack});
  grandpaLight->StartFadeIn(kGrandpaLightOn, Ease::linear, kGrandpaLightDelay);
  co_await peekaboo;
  animations->Loop("peekaboo_loop", kPeekabooLoopTrack);
  co_await Seconds(kPeekabooHeld);
  co_await KissSequenceCoroutine();
}

Sequence scene_5_05B_D_Final::KissSequenceCoroutine() {
  Globals::SetAchievement("ACHIEVEMENT_4_ETERNAL_LIGHT");
  co_await NextFrame();
  co_await animations->ToEnd({.track = kKissTrack});
  co_await Seconds(kKissHeld);
  EnterSubroom("Subroom_Main");
}

void scene_5_05B_D_Final::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  SubGameScene::FadeOutCompleted(nextScene);
  animations->StopAnimations();
  animations->meshRenderer->SetEnabled(false);
  watching_.reset();
}

REGISTER(scene_5_05B_D_Final, SubGameScene);

void item_6_01_Chair::RegisterItem() { onTarget.Add(this, Locked(&item_6_01_Chair::LookSequenceCoroutine)); }

Sequence item_6_01_Chair::LookSequenceCoroutine() { co_await NextFrame(); }

REGISTER(item_6_01_Chair, AItem);
