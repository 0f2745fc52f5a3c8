/*
 * Runs the toilet room from his walk through the door to the elbow pipe fitted behind the mirror.
 * The scene object starts the walk-in, repeats the ache after idle play and lends its ache and
 * camera sequences to the door and the bowl. The bowl's two sequences, run one inside the other,
 * cure him and bring the monster up. Most steps are coroutines under an input lock: what is
 * awaited holds the story up, and what is merely run plays beside it. A restore replays stored
 * state through animations, and two flags, the door's obstacle and the pipe's pipeUsed, tell other
 * items what has already happened.
 */
#include "chapters/ch2/toilet_room/toilet_room.h"

#include "chapters/ch2/mirror/mirror.h"
#include "chapters/ch2/toilet_room/deverur.h"
#include "chapters/ch2/toilet_room/furniture.h"
#include "chapters/ch2/toilet_room/machinery.h"

namespace {

// Once the monster has shown itself, this much free play brings the ache back.
constexpr float kIllnessReplaySeconds = 60;
// Passed once as it stands and once negated, so a change here alters the rise and the return
// together.
constexpr Vec2 kCameraUp{0, 2.5f};

}  // namespace

// WalkedIn and the door's OnDeserialized both use doorObstacle without a null check, so it has to
// be found before either runs.
void scene_2_04_Main::AwakeScene() { doorObstacle = ObstacleNamed("DoorObstacle"); }

void scene_2_04_Main::OnStart() {
  // Looked up ahead of the base class's start, so that anything started from there already finds
  // the monster; Logic and OnRestarted use it unchecked.
  deverur = Npc<npc_2_04_Deverur>("Deverur");
  CoveredMainScene::OnStart();
}

void scene_2_04_Main::OnRestarted() {
  CoveredMainScene::OnRestarted();
  // A static flag belongs to no one scene object, so a restart has to set it by hand.
  enviroment_2_04_Silverfish::activated = true;
  deverur->screaming = false;
}

// A new game walks in (StartNewGame); a checkpoint does not. The fade-in that follows the splash behind the mirror
// turns the water on the monster.
void scene_2_04_Main::BeginToFadeIn() {
  LoadCheckpointOnFirstEntry();
  if (scene_2_04A_Mirror::water) RunLocked(deverur->WaterAttackSequenceCoroutine());
  SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
}

void scene_2_04_Main::StartNewGame() { RunLocked(StartWalkInSequenceCoroutine()); }

// The ache comes back after a minute of free play, once the monster is up there.
void scene_2_04_Main::Logic() {
  if (!deverur->showed) return;
  // An interruption sets the clock back to zero and does not merely pause it: 59 s of free play
  // and then one short locked sequence call for another full minute.
  if (IsInputLocked() || CursorManager::effortCursor || Hints()->IsDreaming()) {
    timeInScene = 0;
    return;
  }
  timeInScene += Time::Delta();
  if (timeInScene <= kIllnessReplaySeconds) return;
  timeInScene = 0;
  RunLocked(IllSequenceCoroutine());
}

// The lock lasts a frame: the walk goes on by itself, and a tap replaces it.
Sequence scene_2_04_Main::StartWalkInSequenceCoroutine() {
  Boy()->StartMoveSystem(Helper("StartWalkInHelper")->Position(),
                         {.arrivedCallback = [this](bool arrived) { WalkedIn(arrived); }});
  co_await NextFrame();
}

void scene_2_04_Main::WalkedIn(bool arrived) {
  // A walk that ends short of the helper changes nothing here: the obstacle is not enabled, the
  // door is not closed, and neither the ache nor its save follows.
  if (!arrived) return;
  doorObstacle->SetEnabled(true);
  Item<item_2_04_Door>("Door")->Close();
  RunLocked(IllSequenceCoroutine());
}

// The walk-in, the idle clock and the door all run this, so each of them also ends in a save.
// Dreams are off for its whole length; an early exit added here would have to turn them on again.
Sequence scene_2_04_Main::IllSequenceCoroutine() {
  DreamHintManager::SetDreamEnabled(false);
  Boy()->StopMove();
  co_await BoyPlays("tummy_ache1");
  BoyRests();
  DreamHintManager::SetDreamEnabled(true);
  Globals::SaveGame("AfterStartSceneSeqeuence");
}

Sequence scene_2_04_Main::CameraUpSequenceCoroutine() {
  // Both followers stay off through the rise, the 1.3 s hold and the return, or they would pull
  // the camera back to him. They are enabled only once the return has been awaited.
  cameraFollowingX->DisableFollowing();
  cameraFollowingY->DisableFollowing();
  co_await Seconds(0.2f);
  co_await cameraMovement->MoveToSequenceCoroutine(kCameraUp, Ease::easeInOutSine, 0.5f,
                                                   {.startAudioListenerFollowing = true});
  co_await Seconds(1.3f);
  co_await cameraMovement->MoveToSequenceCoroutine(-kCameraUp, Ease::easeInOutSine, 1,
                                                   {.stopAudioListenerFollowing = true});
  cameraFollowingX->EnableFollowing();
  cameraFollowingY->EnableFollowing();
}

REGISTER(scene_2_04_Main, CoveredMainScene);

void item_2_04_Door::RegisterItem() {
  onTarget.Add(this, [this] { RunLocked(MainRoom<scene_2_04_Main>()->IllSequenceCoroutine()); });
  onSceneStart.Add(this, &item_2_04_Door::OnSceneStart);
}

void item_2_04_Door::OnSceneStart() {
  if (scene->firstTime) animations->Once("open");
}

// It is shut as drawn, unless the walk-in never closed the doorway.
void item_2_04_Door::OnDeserialized() {
  // The obstacle serves as the door's memory. WalkedIn enables it and closes the door in one go,
  // and the two have to go on changing together for this test to hold.
  if (!MainRoom<scene_2_04_Main>()->doorObstacle->IsEnabled()) SkipToEndOf("open");
}

REGISTER(item_2_04_Door, AItem);

void item_2_04_Mirror::RegisterItem() { onTarget.Add(this, &item_2_04_Mirror::OnExit); }

void item_2_04_Mirror::OnExit() { RunLocked(ExitSequenceCoroutine()); }

// A tap runs this under a lock, and UsePipeSequenceCoroutine also starts it and times itself
// against it, so a longer wait here shortens what is left there.
Sequence item_2_04_Mirror::ExitSequenceCoroutine() {
  Deverur()->StopDancing(1);
  Boy()->animations->Once("mirror_reach");
  co_await Seconds(0.5f);
  EnterSubroom("Subroom_Mirror");
  co_await NextFrame();
}

REGISTER(item_2_04_Mirror, AItem);

Ref<Object> item_2_04_Ground::GetStandHelper() {
  // One helper is moved and handed out again on each call, so an earlier result moves with it. Its
  // x scale tells the side: with him at x = 2, a tap at 5 gives 1, and a tap at 2 or less gives
  // -1.
  const Ref<Object> stand = helpers["StandHelper"];
  stand->SetPosition(Vec2(InputManager::mousePosition3D));
  stand->SetLocalScale(Vec2(stand->Position().x > Boy()->object->Position().x ? 1 : -1, 1));
  return stand;
}

REGISTER(item_2_04_Ground, AItem);

void item_2_04_Pipe::RegisterItem() {
  // The taking itself happens in these two events. TargetCollectSequenceCoroutine only plays his
  // movement and neither hides the pipe nor adds it to the inventory.
  OnBoyEvent("hide_elbow_pipe", this, [this] { HideAndDisable(); });
  OnBoyEvent("add_inventory_elbow_pipe", this, &item_2_04_Pipe::CollectPipe);
  onSceneStart.Add(this, &item_2_04_Pipe::OnSceneStart);
}

// The shelf's last break brings it down.
void item_2_04_Pipe::OnSceneStart() {
  if (scene->firstTime) HideAndDisable();
}

void item_2_04_Pipe::OnTargetCollect() { RunLocked(TargetCollectSequenceCoroutine()); }

bool item_2_04_Pipe::OnUse(Ref<AItem> target) {
  if (!target.Is<item_2_04A_Pipe>() && !target.Is<item_2_04_Mirror>()) return false;
  RunLocked(UsePipeSequenceCoroutine(target));
  return true;
}

void item_2_04_Pipe::CollectPipe() {
  AddToInventory();
  Globals::SaveGameWithBlocker(this, "CollectPipe");
}

Sequence item_2_04_Pipe::TargetCollectSequenceCoroutine() {
  co_await BoyPlays("elbow_pipe_take");
  BoyRests();
}

// Used on the mirror in the room, he reaches into it first and the pipe is fitted once the close-up is there.
Sequence item_2_04_Pipe::UsePipeSequenceCoroutine(Ref<AItem> target) {
  if (const auto mirror = target.As<item_2_04_Mirror>()) {
    Run(mirror->ExitSequenceCoroutine());
    // The mirror's sequence was started and not awaited, so this counts from its beginning: 0.5 s
    // of reaching, then about 2 s in the close-up before the pipe appears.
    co_await Seconds(2.5f);
  }
  const auto fitted = Subroom("Subroom_Mirror")->Item<item_2_04A_Pipe>("Pipe");
  PlaySound("Pipe_place", fitted->object);
  // The shelf reads this flag after a restore to decide whether the pipe still lies on the floor.
  // No wait stands between it and the removal from the inventory, so no frame sees the pipe
  // neither carried nor fitted.
  fitted->pipeUsed = true;
  fitted->animations->SetStartPose();
  RemoveFromInventory();
}

REGISTER(item_2_04_Pipe, AItem);

void item_2_04_ToiletBowl::RegisterItem() {
  Hide("image_2_04_kibel_mask");
  onTarget.Add(this, Locked(&item_2_04_ToiletBowl::TargetSequenceCoroutine));
}

// Stored state and animation change together here, which lets RestoreCoroutine bring back the pose
// by passing in the state that it already has.
void item_2_04_ToiletBowl::Become(ToiletAnimationState state) {
  toiletState = state;
  switch (state) {
    case ToiletAnimationState::NiceClosed:
      animations->Once("nice_closed");
      break;
    case ToiletAnimationState::NiceOpen:
      animations->Once("nice_open");
      break;
    case ToiletAnimationState::BowlbeastComes:
      animations->Once("deverur_comes");
      break;
  }
}

// He sits and strains, is cured, and something answers from below.
Sequence item_2_04_ToiletBowl::TargetSequenceCoroutine() {
  ForgetHint("image_2_04_hint0_use_toilet");
  Become(ToiletAnimationState::NiceOpen);
  co_await BoyPlays("toilet_start");
  for (int strain = 0; strain < 2; ++strain) {
    co_await BoyPlays("toilet_sit_effort");
    co_await Seconds(0.8f);
  }
  // Entering Disactivated puts his default skin back and ends the counting of his steps, so he is
  // cured before the happy animation shows it.
  scene->Item("FartingManager")->ChangeState(item_2_04_FartingManager::State::Disactivated);
  co_await BoyPlays("toilet_sit_happy");

  const auto flush = scene->Item<item_2_04_Flush>("Flush");
  Boy()->animations->Once("toilet_sit_fear");
  HeadLight()->StartFear(1.1f, 1.2f, 2, 5);
  Run(flush->ShakeSequenceCoroutine("shake"));
  Shake(0.05f, 0.6f);
  PlaySound("Deverur_approach", helpers["SoundHelper"]);
  enviroment_2_04_Silverfish::activated = true;
  // The fright was started without waiting, so that light, flush, shake and sound fall over it;
  // here the sequence waits for it to finish.
  co_await Boy()->animations->ToEnd();
  co_await BoyPlays("toilet_reverse");

  BoyRests();
  HeadLight()->StartFear(1.4f, 1.5f, 5, 8);
  Boy()->Face(-1);
  BoyLoops("fear_crawl");
  // The move is given the same 1.5 s as the wait below; change them together, or he stops crawling
  // before or after he arrives.
  Boy()->object->Get<MoveTo>()->StartMove(helpers["RunAwayHelper"]->Position(), 1.5f);
  Run(flush->ShakeSequenceCoroutine("shake"));
  Shake(0.05f, 0.6f);
  co_await Seconds(1.5f);

  BoyRests();
  co_await Run(TargetRestartSequenceCoroutine(flush));
  co_await Seconds(1.5f);
  co_await NextFrame();
}

// It pours up out of the bowl, slowly, and reaches the ceiling screaming.
Sequence item_2_04_ToiletBowl::TargetRestartSequenceCoroutine(Ref<AItem> flush) {
  co_await NextFrame();
  const Ref<npc_2_04_Deverur> deverur = Deverur();
  Run(flush.As<item_2_04_Flush>()->ShakeSequenceCoroutine("shake"));
  // At 0.3 the rise takes more than three times its normal length, and the wait for its end
  // stretches with it.
  deverur->animations->SetTimeScale(0.3f);
  Become(ToiletAnimationState::BowlbeastComes);
  HeadLight()->StartFear(1.6f, 1.8f, 6, 12);
  deverur->Show();
  deverur->animations->Once("deverur_comes");
  Shake(0.05f, 3.5f);
  Show("image_2_04_kibel_mask");
  co_await deverur->animations->ToEnd();

  deverur->animations->SetTimeScale(0.5f);
  Run(MainRoom<scene_2_04_Main>()->CameraUpSequenceCoroutine());
  Run(deverur->ScreamSequenceCoroutine(true, "shake_big", 0));
  HeadLight()->StartFear(2.5f, 3, 1.7f, 6);
  co_await Seconds(0.5f);
  co_await BoyPlays("fear");

  Boy()->animations->StopAnimations();
  BoyRests();
  Disable();
  deverur->idle = true;
  co_await NextFrame();
}

void item_2_04_ToiletBowl::OnDeserialized() { RunRestoring(this, RestoreCoroutine()); }

Sequence item_2_04_ToiletBowl::RestoreCoroutine() {
  SpeedUpAnimation();
  // The bowl stores only toiletState, so the static flag is worked out from it: any state past
  // NiceClosed means that he has used the bowl.
  if (toiletState != ToiletAnimationState::NiceClosed) enviroment_2_04_Silverfish::activated = true;
  Become(toiletState);
  co_await animations->ToEnd();
  SlowDownAnimation();
}

DESCRIBE(item_2_04_ToiletBowl, AItem) { STORED(toiletState); }

// Every level load starts him aching; a restore after the bowl enters Disactivated again, which cures him.
void item_2_04_FartingManager::RegisterItem() {
  Boy()->animations->SetSkin("tummy_ache");
  ChangeState(State::Active);
  onLogic.Add(this, &item_2_04_FartingManager::OnLogic);
}

void item_2_04_FartingManager::Active_Enter() {
  infinityDistanceGlobal = 0;
  // Without this first reading his whole x would count as distance walked. Starting at x = 30, the
  // first frame would add 30 and bring on an attack at once.
  GlimkinPosXOld = Boy()->object->Position().x;
}

void item_2_04_FartingManager::Disactivated_Enter() { Boy()->animations->SetSkin("default"); }

// Only sideways walking counts, whatever moves him, and back and forth alike.
void item_2_04_FartingManager::OnLogic() {
  if (!IsIn(State::Active)) return;
  const float x = Boy()->object->Position().x;
  infinityDistanceGlobal += std::abs(x - std::exchange(GlimkinPosXOld, x));
  // With the starting values the first attack comes just past 16 + 8 = 24 units. If it comes at
  // 24.1, the next needs more than 32.1, since the count goes on from the distance actually
  // reached.
  if (infinityDistanceGlobal <= startInterval + interval) return;
  startInterval = infinityDistanceGlobal;
  RunLocked(FartLevelUpSequenceCoroutine());
}

Sequence item_2_04_FartingManager::FartLevelUpSequenceCoroutine() {
  Boy()->StopMove();
  co_await BoyPlays("stomach_ache");
  BoyRests();
  Boy()->animations->SetSkin("tummy_ache");
}

DESCRIBE(item_2_04_FartingManager, AItem) {
  STORED(infinityDistanceGlobal);
  STORED(GlimkinPosXOld);
  STATES(Active, Disactivated);
}
