/*
 * Runs the trade with the blobfish for its mine and the mine's journey to the earthworm's eye.
 * Feeding it the roasted snail starts a timed release, whose mine_remove event moves the mine from
 * Disabled to Floating1. From then on each kick flies it to the next mark and steps its state,
 * until the kick from FloatingFinal sends it at the eye, where the worm's eyeHoleHuge decides
 * between sticking and bouncing back. The blobfish reads the mine's state to know whether it still
 * holds it, and tryKickInProgress keeps a scare from cutting into a kick.
 */
#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"

#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/larva.h"

namespace {

constexpr int kBlobIdleTrack = 5;
constexpr int kBlinkTrack = 6;
constexpr int kNopeTrack = 2;
constexpr int kKickTrack = 3;
constexpr int kFlinchTrack = 1;
constexpr float kScareDistance = 7;
constexpr float kSpeech = 2;
constexpr int kEatingLoops = 15;
constexpr float kKickLands = 0.7f;
constexpr float kFloatTimePerUnit = 0.7f;
constexpr float kEyeFlightShare = 0.09f;
constexpr float kFlightEndsAt = 0.75f;
constexpr float kMissReturn = 5;
constexpr float kCameraSideways = 2.5f;

Ref<scene_3_04B_Main> Cistern() { return MainRoom<scene_3_04B_Main>(); }

}  // namespace

void item_3_04B_Mine::AwakeItem() {
  moveTo = object->Get<MoveTo>();
  mineExplode = meshes["skel_3_04B_explode"]->Get<AnimationsFramework>();
}

// Until the release the mine seen in the mouth belongs to the blobfish's own meshes, so this
// item's mesh stays hidden and its state is Disabled.
void item_3_04B_Mine::RegisterItem() {
  ChangeState(State::Disabled);
  eyeHoleHelper = scene->Helper("EyeholeHelper");
  Hide("skel_3_04B_mina");
  mineExplode->LookForSkeletonAnimation();
  mineExplode->meshRenderer->SetEnabled(false);
  onTarget.Add(this, &item_3_04B_Mine::OnTarget);
}

// The blobfish has let it go.
Sequence item_3_04B_Mine::Floating1_Enter() {
  ShowAndEnable();
  Show("skel_3_04B_mina");
  mineExplode->meshRenderer->SetEnabled(false);
  animations->Loop("idle");
  co_return;
}

// The default serves both ends of the journey: the mine still held in the mouth, and the last
// float before the eye.
Ref<Object> item_3_04B_Mine::GetStandHelper() {
  switch (GetState<State>()) {
    case State::Floating1:
      return helpers["StandHelper1"];
    case State::Floating2:
      return helpers["StandHelper2"];
    case State::Floating3:
      return helpers["StandHelper3"];
    case State::Floating4:
      return helpers["StandHelper4"];
    default:
      return helpers["StandHelper"];
  }
}

// Time grows with distance in the XY plane, at 0.7 seconds a unit: a target 10 units away takes 7
// seconds.
float item_3_04B_Mine::CalculateFloatTime(Vec3 target) const {
  return Globals::Vector3DistanceXY(object->Position(), target) * kFloatTimePerUnit;
}

void item_3_04B_Mine::OnTarget() {
  switch (GetState<State>()) {
    case State::Disabled:
      RunLocked(TryKickSequenceCoroutine());
      break;
    case State::Floating1:
      RunLocked(FlyToHelperSequenceCoroutine("MineHelper1"));
      break;
    case State::Floating2:
      RunLocked(FlyToHelperSequenceCoroutine("MineHelper2"));
      break;
    case State::Floating3:
      RunLocked(FlyToHelperSequenceCoroutine("MineHelper3"));
      break;
    case State::Floating4:
      RunLocked(FlyToHelperSequenceCoroutine("MineHelper4"));
      break;
    case State::FloatingFinal:
      RunLocked(FlyToEyeSequenceCoroutine());
      break;
  }
}

// It will not come out of the blobfish's mouth for a kick.
Sequence item_3_04B_Mine::TryKickSequenceCoroutine() {
  // While this is set, OnLogic starts no scare, which would reset the very animations that this
  // sequence plays and waits for.
  tryKickInProgress = true;
  const Ref<AItem> blobfish = scene->Npc("Blobfish");
  const Ref<AnimationsFramework> held = blobfish->meshes["image_3_04B_blobfish_mine"]->Get<AnimationsFramework>();
  Boy()->animations->Once("hit_mine");
  co_await Seconds(kKickLands);
  held->Once("mine_kick", kKickTrack);
  co_await Boy()->animations->ToEnd();
  Boy()->animations->SetStartPose();
  co_await blobfish->animations->ToEnd();
  tryKickInProgress = false;
}

// A kick sends it floating on to the next mark.
Sequence item_3_04B_Mine::FlyToHelperSequenceCoroutine(std::string helper) {
  // Disabled for the flight, so that a second kick cannot start from a state that is about to
  // change.
  Disable();
  Boy()->animations->Once("hit_mine");
  co_await Seconds(kKickLands);
  const Vec3 target = scene->Helper(helper)->Position();
  const float flight = CalculateFloatTime(target);
  moveTo->easeType = Ease::linearInExpoOut;
  moveTo->StartMove(target, flight, {.completedAt = kFlightEndsAt});
  co_await EndOfFrame();
  // He gets control back while the mine still drifts, and can swim after it.
  co_await HandBackInputLock();
  // The mine can be kicked again half a second before the three-quarter mark of its flight. A 7
  // second flight waits 7 * 0.75 - 0.5 = 4.75 seconds.
  co_await Seconds(flight * kFlightEndsAt - 0.5f);
  // Steps to the next enumerator, so the order of State is the order of the journey: Floating4 + 1
  // is FloatingFinal. It changes before Enable, so that the next kick finds the matching stand
  // point and target.
  ChangeState(static_cast<State>(static_cast<int>(GetState<State>()) + 1));
  Enable();
  Boy()->animations->SetStartPose();
}

// The last kick sends it at the earthworm's eye. It sticks only in the wide socket of a drunk worm.
Sequence item_3_04B_Mine::FlyToEyeSequenceCoroutine() {
  const Ref<npc_3_04B_Earthworm> worm = Cistern()->earthworm;
  const Ref<CameraMovement> camera = scene->cameraMovement;
  const Vec3 from = object->Position();
  Boy()->animations->Once("hit_mine");
  co_await Seconds(kKickLands);
  // The shot takes 9% of the floating time: 10 units take 7 * 0.09 = 0.63 seconds.
  const float flight = CalculateFloatTime(eyeHoleHelper->Position()) * kEyeFlightShare;
  moveTo->easeType = Ease::linear;
  moveTo->StartMove(eyeHoleHelper->Position(), flight);
  const float cameraY = Camera::Main()->object->Position().y;
  Run(camera->MoveToSequenceCoroutine({kCameraSideways, -cameraY}, Ease::easeOutSine, flight,
                                      {.startAudioListenerFollowing = true}));
  // The eye can move while the mine is in the air, so the target is set afresh every frame.
  for (float t = 0; t < flight; t += Time::Delta()) {
    moveTo->Retarget(eyeHoleHelper->Position());
    co_await NextFrame();
  }

  const Ref<BoneFollower> follower = object->Get<BoneFollower>();
  follower->SetEnabled(true);
  // Judged on landing, not at the kick: a spell that ends during the flight makes it a miss.
  if (worm->eyeHoleHuge) {
    ForgetHint("image_3_04B_hint04_use_mine");
    worm->canSpawnLarva = false;
    // Ends the drunk spell early. The barrels' sequence may still be counting it down, and finds
    // the worm no longer in its drunken loops.
    worm->eyeHoleHuge = false;
    worm->animations->SetStartPose();
    worm->animations->Once("hit_mine", kFlinchTrack);
    // From here the worm's skin shows the mine, so the item's own mesh can be hidden below.
    worm->animations->SetSkin("with_mine");
    co_await worm->animations->ToEnd({.track = kFlinchTrack});
    Hide("skel_3_04B_mina");
    Disable();
    worm->animations->SetStartPose();
    worm->animations->Loop("idle");
    if (scene->items.Contains("Barrels")) scene->Item("Barrels")->Disable();
    // Set before the save, so that the checkpoint holds it. It also keeps the barrels from coming
    // back and the worm from its timed larvae attacks.
    canPressPilot = true;
    Globals::SaveGame("MineInEarthwormEye");
    co_await Boy()->animations->ToEnd();
  } else {
    worm->animations->Once("hit", kFlinchTrack);
    co_await worm->animations->ToEnd({.track = kFlinchTrack});
    // The follower must let go first, or it would go on holding the mine to the worm while moveTo
    // carries it back.
    follower->SetEnabled(false);
    moveTo->easeType = Ease::easeOutExpo;
    // It drifts back to where it was kicked from, five times slower than it came: 3.15 seconds
    // after a flight of 0.63. The state is still FloatingFinal, so he can try again from there.
    moveTo->StartMove(from, kMissReturn * flight);
    Run(camera->MoveToSequenceCoroutine({-kCameraSideways, cameraY}, Ease::easeInOutSine, flight,
                                        {.stopAudioListenerFollowing = true}));
    Disable();
    co_await Seconds(kMissReturn * flight);
    Enable();
    co_await Boy()->animations->Play("better_not");
  }
  Boy()->animations->SetStartPose();
}

// Rebuilds what a hit leaves behind, without the flinch or another save. Nothing is done if the
// mine has not lodged, or if the level is to restore the larva from the explosion.
void item_3_04B_Mine::OnDeserialized() {
  if (!canPressPilot || Cistern()->shouldRestoreLarvaFromExplosion) return;
  const Ref<npc_3_04B_Earthworm> worm = Cistern()->earthworm;
  worm->animations->SetSkin("with_mine");
  Hide("skel_3_04B_mina");
  Disable();
  worm->animations->Loop("idle");
  if (scene->items.Contains("Barrels")) scene->Item("Barrels")->Disable();
}

DESCRIBE(item_3_04B_Mine, AItem) {
  STORED(canPressPilot);
  STATES(Disabled, Floating1, Floating2, Floating3, Floating4, FloatingFinal);
}

// Two skeletons work together here, the body and the mine in its mouth. The event that frees the
// mine comes from the second.
void npc_3_04B_Blobfish::RegisterItem() {
  mine = scene->Item<item_3_04B_Mine>("Mine");
  animationsBlobfishMine = meshes["image_3_04B_blobfish_mine"]->Get<AnimationsFramework>();
  animationsBlobfishMine->AddEventCallback("mine_remove", this, &npc_3_04B_Blobfish::SpawnMineEvent);
  Run(LoopIdleSequenceCoroutine());
  onTarget.Add(this, Locked(&npc_3_04B_Blobfish::TargetSequenceCoroutine));
  onLogic.Add(this, &npc_3_04B_Blobfish::OnLogic);
}

// The stand point depends on the item he has pinned, since the roasted snail is given from a place
// of its own.
Ref<Object> npc_3_04B_Blobfish::GetStandHelper() {
  const auto& pinned = CursorManager::pinnedItem;
  return helpers[pinned && pinned->name == "RoastedMullusk" ? "StandHelper_Roasted" : "StandHelper"];
}

Sequence npc_3_04B_Blobfish::LoopIdleSequenceCoroutine() {
  animations->Loop("idle", kBlobIdleTrack);
  animationsBlobfishMine->Loop("idle_mine", kBlobIdleTrack);
  while (true) {
    co_await RandomSeconds(3, 10);
    // It would blink only while it idles on its first track, which it never does.
    if (animations->skeletonAnimation && animations->IsPlaying("idle")) {
      animations->Once("blink", kBlinkTrack);
      co_await animations->ToEnd();
    }
  }
}

// A larva near scares it.
void npc_3_04B_Blobfish::OnLogic() {
  // One scare at a time, and none once the release is under way.
  if (scaredInProgress || givingMine) return;
  for (const Ref<item_3_01_Larva>& larva : EelpoutWatch::larvaeChasing) {
    if (!larva || larva->dead || !larva->IsItemVisible()) continue;
    if (Distance(larva->object, object) < kScareDistance && !mine->tryKickInProgress) {
      Run(ScaredSequenceCoroutine());
      return;
    }
  }
}

Sequence npc_3_04B_Blobfish::ScaredSequenceCoroutine() {
  scaredInProgress = true;
  Disable();
  // Remembered because the mine is disabled for the scare, and must come back only if it could be
  // targeted before.
  const bool mineWasEnabled = mine->IsItemEnabled();
  mine->Disable();
  // With the mine already afloat the mouth is empty, and its skeleton is left alone.
  const bool holdsMine = mine->GetState<item_3_04B_Mine::State>() == item_3_04B_Mine::State::Disabled;
  animations->SetStartPose();
  if (holdsMine && !givingMine) {
    animationsBlobfishMine->SetStartPose();
    animationsBlobfishMine->Once("scared");
  }
  animations->Once("scared");
  co_await animations->ToEnd();
  animations->SetStartPose();
  // givingMine is read again after the wait: a meal begun before the scare may have reached its
  // release meanwhile, and a reset would stop mine_give.
  if (holdsMine && !givingMine) {
    animationsBlobfishMine->SetStartPose();
    animationsBlobfishMine->Loop("idle_mine", kBlobIdleTrack);
  }
  animations->Loop("idle", kBlobIdleTrack);
  // Once fed it has no more to ask for, so it stays disabled.
  if (!eatenRoastedMullusk) Enable();
  if (mineWasEnabled) mine->Enable();
  scaredInProgress = false;
}

// He asks for the mine; it wants a snail.
Sequence npc_3_04B_Blobfish::TargetSequenceCoroutine() {
  Say(Boy()->object, "image_3_04B_giveme_mine", kSpeech);
  BoyLoops("speak");
  co_await Seconds(kSpeech);
  BoyRests();
  animations->Once("nope", kNopeTrack);
  co_await animations->ToEnd({.track = kNopeTrack});
  animations->SetStartPose();
  // Speaking takes the idle's own track and so replaces it; the idle has to be started again once
  // the words are over.
  animations->Loop("speak", kBlobIdleTrack);
  Say(object, "image_3_04B_giveme_snail", kSpeech);
  co_await Seconds(kSpeech);
  animations->SetStartPose();
  animations->Loop("idle", kBlobIdleTrack);
}

void npc_3_04B_Blobfish::UseMulluskOnMe() { RunLocked(UseMulluskSequenceCoroutine()); }

// Raw, it will not have it.
Sequence npc_3_04B_Blobfish::UseMulluskSequenceCoroutine() {
  BoyRests();
  co_await BoyPlays("snail_give_blob");
  BoyRests();
  animations->Once("nope", kNopeTrack);
  co_await animations->ToEnd({.track = kNopeTrack});
  animations->SetStartPose();
  animations->Loop("speak2", kBlobIdleTrack);
  Say(object, "image_3_04B_prepare_snail", kSpeech);
  co_await Seconds(kSpeech);
  animations->SetStartPose();
  animations->Loop("idle", kBlobIdleTrack);
}

void npc_3_04B_Blobfish::UseRoastedMulluskOnMe() { RunLocked(UseRoastedMulluskSequenceCoroutine()); }

// Roasted, it eats it, slowly, and halfway through lets the mine go.
Sequence npc_3_04B_Blobfish::UseRoastedMulluskSequenceCoroutine() {
  Disable();
  mine->Disable();
  co_await BoyPlays("snail_roasted_give");
  co_await EndOfFrame();
  // The meal is long, so he is free to move as soon as he has handed the snail over.
  co_await HandBackInputLock();
  // Stored from the first bite: a checkpoint taken during the meal restores it as finished.
  eatenRoastedMullusk = true;
  animations->StopAnimations(kBlobIdleTrack);
  animations->Once("startpose");
  animations->SetTimeScale(0.5f);
  animations->Loop("eat_loop");
  // Fifteen loops make the meal. If one loop lasts 2 seconds, eating is 30, and the release starts
  // after 15.
  const float eating = kEatingLoops * animations->DurationToAnimationEnd();
  givingMine = true;
  // Runs beside the meal, which goes on for its second half while the mine comes out.
  Run(ReleaseMineSequenceCoroutine(eating * 0.5f));
  co_await Seconds(eating);
  animations->Once("startpose");
  co_await animations->ToEnd();
  co_await animations->Play("spit");
  co_await animations->ToEnd();
  animations->Loop("idle", kBlobIdleTrack);
}

// This only plays the mouth's animation. The mine itself is set afloat by SpawnMineEvent, on the
// mine_remove event.
Sequence npc_3_04B_Blobfish::ReleaseMineSequenceCoroutine(float delay) {
  co_await Seconds(delay);
  animationsBlobfishMine->StopAnimations(kBlobIdleTrack);
  animationsBlobfishMine->Once("mine_give");
}

void npc_3_04B_Blobfish::SpawnMineEvent() {
  givingMine = false;
  Disable();
  const item_3_04B_Mine::State old = mine->GetState<item_3_04B_Mine::State>();
  // A restore passes a mine that has already left the mouth by its release again: it stays as it was kept.
  if (isDeserializing && old != item_3_04B_Mine::State::Disabled) return;
  mine->Disable();
  // Changed before the save, so that the checkpoint is taken with the mine already released.
  mine->ChangeState(item_3_04B_Mine::State::Floating1);
  Globals::SaveGame("GaveMine");
}

void npc_3_04B_Blobfish::OnDeserialized() {
  // Set before the restore sequence starts, since SpawnMineEvent depends on it while the release
  // is replayed.
  isDeserializing = true;
  RunRestoring(this, RestoreGameSequenceCoroutine());
  const std::string& name = Globals::lastSaveName;
  Log::Info("Blobfish restores {}", name);
  // It can be spoken to again only after these three checkpoints; any other leaves it disabled.
  SetEnable(name == "AfterStartSequence" || name == "EelpoutComesOut" || name == "TakeSnail");
}

// Replays the release at speed instead of setting its result. A checkpoint from the middle of the
// meal, with the mine still Disabled, thus gets its mine through the same event as in play.
Sequence npc_3_04B_Blobfish::RestoreGameSequenceCoroutine() {
  SpeedUpAnimation();
  if (eatenRoastedMullusk) {
    animationsBlobfishMine->SetTimeScale(100);
    animations->StopAnimations(kBlobIdleTrack);
    animationsBlobfishMine->StopAnimations(kBlobIdleTrack);
    animationsBlobfishMine->Once("mine_give");
    co_await animations->Play("startpose");
    co_await animations->Play("spit");
    animations->Loop("idle", kBlobIdleTrack);
    Disable();
  }
  // The flag below may be cleared only once the mouth's animation has run out. Cleared sooner, a
  // late mine_remove would throw a mine kept at Floating3 back to Floating1.
  co_await animationsBlobfishMine->ToEnd();
  SlowDownAnimation();
  animationsBlobfishMine->SetTimeScale(0.5f);
  isDeserializing = false;
}

DESCRIBE(npc_3_04B_Blobfish, AItem) { STORED(eatenRoastedMullusk); }
