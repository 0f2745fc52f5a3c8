/*
 * Runs the possessed grandfather as a chain of states whose entries are mostly timed sequences of
 * animation, camera and input. After the decoy a scream hands the boy's head to the dog, and
 * MakeDecisionToAttack counts attackLevel up to pick sleep or one of three attacks. Asleep, he
 * lets the head in through his mouth, and the return from there wakes him for the next decision.
 * attackLevel and isAttacking are stored; RestoreCoroutine first gives the head back to the dog,
 * then reads isAttacking to choose between waking him and leaving him asleep.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/decoy.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/meat.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/no_head_run.h"
#include "core/items/highlight.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/physics.h"
#include "engine/platform/preferences.h"

namespace {

constexpr float kScreamFearLead = 0.9f;
constexpr float kGrandpaDepth = -4.9f;
constexpr float kWakeShake = 0.09f;
constexpr float kDogFlightClear = 1.2f;
constexpr float kExplosionShake = 0.08f;
// In seconds, far longer than the explosion lasts; StopThrill is what ends the shake.
constexpr float kEndlessShake = 10000;
constexpr float kHeadLightSize = 12;
constexpr int kMeatBursts = 20;
constexpr int kMeatHelpers = 8;
constexpr int kBloodHelpers = 6;
constexpr float kFinalFade = 3;
constexpr char kEpilogue[] = "6_01_Epilog";

// The tracks of his rig: his body, his waving arm, his blinking, his jaw, and his mouth's opening.
constexpr int kBodyTrack = 0;
constexpr int kWaveTrack = 7;
constexpr int kBlinkTrack = 9;
constexpr int kJawTrack = 10;

Ref<CameraFollowingX> FollowingX() { return BossRoom()->cameraFollowingX; }
Ref<CameraFollowingY> FollowingY() { return BossRoom()->cameraFollowingY; }

void StopFollowing() {
  if (FollowingX()) FollowingX()->DisableFollowing();
  if (FollowingY()) FollowingY()->DisableFollowing();
}

void ResumeFollowing() {
  if (FollowingX()) FollowingX()->EnableFollowing();
  if (FollowingY()) FollowingY()->EnableFollowing();
}

void ShakeTheRoom(float amplitude, float seconds) {
  if (const Ref<CameraThrilling> thrill = BossRoom()->cameraThrilling) thrill->StartThrill(amplitude, seconds);
}

}  // namespace

Ref<scene_5_05B_Main> npc_5_05B_Grandpa2::Room() const { return BossRoom(); }

Ref<SphereCollider> npc_5_05B_Grandpa2::SphereTap() const { return object->Child("Collider")->Find<SphereCollider>(); }

Ref<CapsuleCollider> npc_5_05B_Grandpa2::CapsuleTap() const {
  return object->Child("Collider")->Find<CapsuleCollider>();
}

// Sets both tap shapes at once, so that a caller cannot leave the other one on by oversight.
// Either may be missing from the object.
void npc_5_05B_Grandpa2::SetTapColliders(bool sphere, bool capsule) const {
  if (const Ref<SphereCollider> tap = SphereTap()) tap->SetEnabled(sphere);
  if (const Ref<CapsuleCollider> tap = CapsuleTap()) tap->SetEnabled(capsule);
}

void npc_5_05B_Grandpa2::AwakeItem() {
  if (const Ref<Object> fire = object->FindChild("FireLight")) fireLightManager = fire->Find<LightManager>();
  for (const Ref<Object>& child : object->Children()) {
    // There is no break, so if several children carry a polygon the last one is kept. It stays off
    // until the scream after the decoy.
    if (const Ref<PolygonCollider2D> shadow = child->Find<PolygonCollider2D>()) collider = shadow;
  }
  if (collider) collider->SetEnabled(false);
}

void npc_5_05B_Grandpa2::RegisterItem() {
  // Taken before anything moves him, because WakeUpSequenceCoroutine puts him back at this x and
  // y.
  startPosition = object->Position();
  mouthHelper = object->Child("Helpers/MouthHelper");
  mouthSuckingBarrierHelper = Room()->Helper("MouthSuckingBarrierHelper");
  maxLeftGrandpaHelper = Room()->Helper("MaxLeftGrandpaHelper")->Position();
  if (fireLightManager) fireLightManager->StartFadeOut(0, Ease::linear, 0);
  ChangeState(State::Decoy);
  Run(BlinkSequenceCoroutine());
  onTarget.Add(this, &npc_5_05B_Grandpa2::OnTarget);
}

Ref<Object> npc_5_05B_Grandpa2::GetStandHelper() {
  return object->Child(IsIn(State::Decoy) ? "Helpers/StandHelperDecoy" : "Helpers/StandHelper");
}

// Reaching him means something in two states only: during the decoy it opens the close-up, and in
// his sleep it sends the head inside. In the other states it is ignored.
void npc_5_05B_Grandpa2::OnTarget() {
  if (IsIn(State::Decoy)) {
    StartDecoySubroom(0);
  } else if (IsIn(State::Sleep)) {
    Globals::StartCoroutineWithCursorManagement(this, GoToInsideSequenceCoroutine());
  }
}

void npc_5_05B_Grandpa2::StartDecoySubroom(int debugSpeedup) {
  SetTapColliders(false, false);
  const Ref<SubGameScene> decoy = GameSceneManager::GetSceneWithName("Subroom_B_Decoy");
  if (decoy) SetDecoySpeedup(decoy, debugSpeedup);
  GameSceneManager::StartScene(decoy);
  Globals::glimkin->dreamHints->ForgetDream("image_5_05B_hint01_to_grandpa");
}

// While he sleeps the knob takes the taps and his body none. SetAfterKnobUsageCollider turns this
// round, and only then can a tap on his capsule lead to OnTarget and the way inside.
void npc_5_05B_Grandpa2::SetSleepCollider() {
  SetTapColliders(false, false);
  if (const Ref<AItem> knob = Room()->Knob()) knob->Enable();
}

void npc_5_05B_Grandpa2::SetAfterKnobUsageCollider() {
  SetTapColliders(false, true);
  if (const Ref<AItem> knob = Room()->Knob()) knob->Disable();
}

Sequence npc_5_05B_Grandpa2::BlinkSequenceCoroutine() {
  for (;;) {
    // The wait stands outside this test, so the loop outlives the states in which he must not
    // blink and takes up again after them. The blink has a track of its own and leaves his body's
    // animation running.
    if (!explodingInProgress && HasState() && !IsIn(State::Decoy, State::Sleep)) {
      animations->Once("evil_blink", kBlinkTrack);
    }
    co_await RandomSeconds(2, 5);
  }
}

void npc_5_05B_Grandpa2::Decoy_Enter() {
  if (const Ref<CapsuleCollider> tap = CapsuleTap()) tap->SetEnabled(false);
  animations->Loop("wave_glimkin", kWaveTrack);
}

// He screams at the boy, who is afraid; the dog catches the boy's head and flies off with it, and the headless body
// runs about. Then he falls asleep. Input stays locked until the dog has the head, so that no dream begins while it
// changes hands.
Sequence npc_5_05B_Grandpa2::TakeHeadByDevirezAfterDecoy_Enter() {
  const Ref<scene_5_05B_Main> room = Room();
  const Ref<Glimkin> dog = room->devirezMain;
  CursorManager::SetShowCursor(false);
  if (collider) collider->SetEnabled(true);
  dog->animations->Loop("fly_loop");
  Boy()->animations->SetSkin("default");
  Boy()->animations->SetStartPose();
  SetTapColliders(false, false);
  Boy()->object->SetPosition(Vec2(room->Helper("PlaceGlimkinAfterDecoy")->Position()));
  dog->object->SetPosition(Vec2(room->Helper("HeadToTakeDevirezHelper")->Position()));
  animations->SetStartPose();
  animations->Once("evil_scream", kBodyTrack);
  // The scream is waited out in two parts so that the fear begins 0.9 seconds before its end: a
  // scream of 3 seconds gives 2.1 here and 0.9 below.
  co_await Seconds(animations->DurationToAnimationEnd(kBodyTrack) - kScreamFearLead);

  Boy()->animations->Once("fear");
  co_await Seconds(kScreamFearLead);

  animations->Loop("evil_idle", kBodyTrack);
  animations->Once("evil_mouth_close", kJawTrack);
  // The camera is held while the main figure changes from the boy to the dog, and let go again
  // once the dog has finished catching the head.
  StopFollowing();
  co_await NextFrame();

  Boy()->animations->SetStartPose();
  // The body must be sent running while Boy() still stands for it. After SetDevirezMain, Boy()
  // stands for the dog with the head, which is why the wake-up can play the dog's catch_head on
  // Boy().
  Boy()->object->Get<mono_5_05B_NoHeadRun>()->StartNoHeadRunning();
  room->SetDevirezMain();
  dog->animations->SetStartPose();
  dog->animations->Once("catch_head");
  // The head's light is hung on the mouth bone, put out, and brought back at its new size. A
  // missing light or follower is passed over.
  if (lightManager) {
    if (const Ref<BoneFollower> follower = lightManager->object->Find<BoneFollower>()) {
      follower->Bind(follower->skeletonName, "mouth");
      follower->Follow();
    }
    lightManager->StartFadeOut(0);
    lightManager->StartScale(kHeadLightSize, 1);
    lightManager->StartFadeIn(0.4f, Ease::easeInOutSine, 1.4f);
  }
  if (dog->lightManager) dog->lightManager->object->SetActive(true);
  dog->UpdateHeadHelper();
  co_await Seconds(0.4f);

  co_await dog->animations->ToEnd();

  ResumeFollowing();
  dog->animations->Loop("fly_loop_gk");
  dog->MoveSystem()->ChangeMovingMode("fly_loop_gk", "fly_loop_gk", 6.4f);
  ChangeState(State::MakeDecisionToAttack);
  co_await Seconds(0.1f);

  co_await EndOfFrame();
  CursorManager::SetShowCursor(true);
  if (highlightScript) highlightScript->object->SetPosition(object->Child("Helpers/GeometryCenter")->Position());
  // Saved after the decision, so the checkpoint holds the raised attackLevel. isAttacking is not
  // set on this path, and a load from here therefore finds him asleep.
  Globals::SaveGame("ReturnFromDecoy");
}

// Back from a trip inside: he wakes, and screams; the dog catches the head again.
Sequence npc_5_05B_Grandpa2::TakeHeadByDevirezAfterInside_Enter() {
  // Set before the save, because RestoreCoroutine wakes him only if the checkpoint holds it.
  // attackLevel is saved before its next rise: a checkpoint with 1 wakes him, the decision makes
  // it 2, and Attack1 follows, just as without a load.
  isAttacking = true;
  Globals::SaveGame(fmt::format("retrunFromInside{}", attackLevel));
  co_await WakeUpSequenceCoroutine();
}

Sequence npc_5_05B_Grandpa2::WakeUpSequenceCoroutine() {
  object->SetPosition(Vec3(Vec2(startPosition), kGrandpaDepth));
  co_await animations->Play("evil_sleep_reverse");

  Run(Room()->PlayMusic2SequenceCoroutine());
  Boy()->animations->SetStartPose();
  Boy()->animations->Once("catch_head");
  // Run beside the scream, not awaited, so that the dog climbs away while he screams.
  Run(FlyDogClearOfHimSequenceCoroutine());
  animations->SetStartPose();
  animations->Once("evil_scream", kBodyTrack);
  co_await Seconds(0.5f);

  // Half a second of the scream has gone by, so this is what remains of it. A scream of 3 seconds
  // shakes the room for 2.5, and both end together.
  const float scream = animations->DurationToAnimationEnd(kBodyTrack);
  ShakeTheRoom(kWakeShake, scream);
  co_await Seconds(scream);

  // The catch may last longer than the scream; looping the flight before its end would cut it off.
  co_await Boy()->animations->ToEnd();
  Boy()->animations->Loop("fly_loop_gk");
  ChangeState(State::MakeDecisionToAttack);
}

// The dog dropped the head at his mouth, and waits there for it, low and hidden by his glowing chest: with the head
// caught again it flies up and away from him while he screams, where the player sees it before he attacks.
Sequence npc_5_05B_Grandpa2::FlyDogClearOfHimSequenceCoroutine() {
  // Held by the coroutine itself, so input comes back when the flight ends, however the sequence
  // is left.
  const InputLock lock;
  const Ref<Object> dog = Room()->devirezMain->object;
  const Vec3 start = dog->Position();
  const Vec3 target = Vec3(Vec2(Room()->Helper("DevirezAfterInsideHelper")->Position()), start.z);
  float timer = 0;
  do {
    timer += Time::Delta();
    // Placed from the fixed start and not from the last position, so that errors do not add up
    // over the frames. At 0.6 of the 1.2 seconds the easing gives 0.5 and the dog is halfway; its
    // depth stays that of the start.
    dog->SetPosition(start + (target - start) * Eased(Ease::easeInOutSine, 0.f, 1.f, timer / kDogFlightClear));
    co_await NextFrame();
  } while (timer < kDogFlightClear);
}

// attackLevel counts the decisions made: the first sends him to sleep, the second to the fourth
// bring the three attacks in turn. It rises before the switch, so the stored number is that of the
// decision last taken.
void npc_5_05B_Grandpa2::MakeDecisionToAttack_Enter() {
  ++attackLevel;
  Disable();
  switch (attackLevel) {
    case 1:
      ChangeState(State::Sleep);
      break;
    case 2:
      ChangeState(State::Attack1);
      break;
    case 3:
      ChangeState(State::Attack2);
      break;
    case 4:
      ChangeState(State::Attack3);
      break;
    default:
      break;
  }
}

// The first music goes quiet at once, and the second fades, unless the boy is being killed.
void npc_5_05B_Grandpa2::MusicBlock() {
  if (GameSceneManager::actualSubScene != Room() || killedFromFire || instaDeathInProgress || greatSuckkilled) return;
  Globals::soundSystem->ChangeMusicVolume("Subroom_Main", 0, 0);
  Run(Music2VolumeDownSequenceCoroutine(0.2f));
}

Sequence npc_5_05B_Grandpa2::Sleep_Enter() {
  MusicBlock();
  // From here a checkpoint restores him asleep instead of waking him for an attack.
  isAttacking = false;
  animations->Once("evil_fire_off", kBodyTrack);
  animations->Once("evil_sleep_start", kBodyTrack);
  co_await animations->ToEnd();

  // Asked again because the first call does nothing if the room was not the current scene then,
  // and that may have changed during the animations. A fade still running turns the second one
  // away by its flag.
  MusicBlock();
  animations->Loop("evil_sleep", kBodyTrack);
  animations->Loop("evil_mouth_sleep_open", kJawTrack);
  // Only now, with the falling asleep played out, can the knob be tapped.
  SetSleepCollider();
  TurnKnobOn();
  co_await NextFrame();

  while (IsIn(State::Sleep)) co_await NextFrame();
  // He is no longer asleep, so a walk begun towards him or the knob has lost its purpose and is
  // stopped. Other targets are left alone.
  if (const Ref<AItem> going = Boy()->MoveSystem()->targetItem) {
    if (going->object->name == "GrandpaKnob" || going == this) Boy()->StopMove();
  }
}

Sequence npc_5_05B_Grandpa2::Music2VolumeDownSequenceCoroutine(float time) {
  // A second fade would take the already lowered volume as its start and fight the first over it,
  // so just one runs at a time.
  if (music2VolDownInProgress) co_return;
  music2VolDownInProgress = true;
  const Ref<SoundSource> music2 = SoundSystem::music2;
  const float start = music2 ? music2->volume : 0;
  float progress = 0;
  Globals::IncrementProgress(progress, time);
  for (;;) {
    // Scaled from the volume found at the start: from 0.8, a progress of 0.25 gives 0.6. Without a
    // second source the loop simply runs out its time.
    if (music2) music2->volume = start * (1 - progress);
    if (progress >= 1) {
      if (music2) music2->volume = 0;
      music2VolDownInProgress = false;
      co_return;
    }
    co_await NextFrame();
    Globals::IncrementProgress(progress, time);
  }
}

// The dog drops the head into his open mouth.
Sequence npc_5_05B_Grandpa2::GoToInsideSequenceCoroutine() {
  co_await Boy()->animations->Play("drop_head");
  Boy()->animations->Loop("fly_loop");
  Boy()->animations->SetTimeScale(0.5f);
  GameSceneManager::StartSceneWithName("Subroom_A_Inside");
}

// The evil is dead: he swells and bursts into meat and blood, and the story goes on.
Sequence npc_5_05B_Grandpa2::Exploding_Enter() {
  const Ref<scene_5_05B_Main> room = Room();
  GameSceneManager::mainScene->movingScene = false;
  GameSceneManager::mainScene->StartAudioListenerFollowingCamera();
  if (Boy()) Boy()->object->SetActive(false);
  CursorManager::SetShowCursor(false);
  // Stops the blinking, which would otherwise go on over the explosion.
  explodingInProgress = true;
  StopFollowing();
  object->SetX(room->Helper("FinalGrandpaPositionHelper")->Position().x);
  if (room->cameraMovement) {
    room->cameraMovement->cameraOffsetFollowing = room->Helper("FinalCameraPositionHelper")->LocalPosition();
  }
  ShakeTheRoom(kExplosionShake, kEndlessShake);
  animations->SetStartPose();
  animations->Loop("evil_explosion_loop", kBodyTrack);
  co_await Seconds(2);

  Run(BleedingParticlesSpawning());
  for (int burst = 0; burst < kMeatBursts; ++burst) {
    // Bursts come from helpers numbered from 1, hence the 1 added to the random index; the meat's
    // type is drawn the same way. The count below runs from 12 to 35, both included.
    const Ref<Object> helper = room->Helper(fmt::format("MeatParticlesHelper{}", 1 + Random::Index(kMeatHelpers)));
    const int type = 1 + Random::Index(3);
    const int count = 12 + Random::Index(35 - 12 + 1);
    StartMeat(helper->Position(), type, count);
    // Twenty bursts with these gaps take between six and eight seconds.
    co_await RandomSeconds(0.3f, 0.4f);
  }

  // The blood runs in its own sequence and has no end but this flag. It looks at it after its
  // short wait, so no drop is started once the flag is down.
  bleedingInProgress = false;
  animations->Once("evil_explosion_end", kBodyTrack);
  if (const Ref<CameraThrilling> thrill = room->cameraThrilling) thrill->StopThrill();
  co_await Seconds(3);

  room->fadeOutTime = kFinalFade;
  Preferences::SetInt("Scene6_01ForceRestart", 1);
  GameSceneManager::StartExitToLevel(kEpilogue);
}

Sequence npc_5_05B_Grandpa2::BleedingParticlesSpawning() {
  bleedingInProgress = true;
  while (bleedingInProgress) {
    const Ref<Object> helper = Room()->Helper(fmt::format("BloodParticlesHelper{}", 1 + Random::Index(kBloodHelpers)));
    if (Room()->bloodParticlesManager) Room()->bloodParticlesManager->StartParticle(helper->Position());
    co_await RandomSeconds(0.1f, 0.2f);
  }
}

void npc_5_05B_Grandpa2::OnDeserialized() { RunRestoring(this, RestoreCoroutine()); }

// Every checkpoint of the level is after the decoy: the dog has the boy's head again, and he either wakes for his next
// attack, sleeps, or is already inside.
Sequence npc_5_05B_Grandpa2::RestoreCoroutine() {
  const Ref<scene_5_05B_Main> room = Room();
  const Ref<Glimkin> dog = room->devirezMain;
  // The boy is made the main figure again for a moment, since the lines below dress him and send
  // his headless body running through Boy(). The dog takes over afterwards, as in the scene after
  // the decoy.
  room->SetGlimkinMain();
  dog->animations->Loop("fly_loop");
  Boy()->animations->SetSkin("default");
  Boy()->animations->SetStartPose();
  SetTapColliders(false, false);
  animations->SetStartPose();
  animations->Loop("evil_idle", kBodyTrack);
  animations->Once("evil_mouth_close", kJawTrack);
  StopFollowing();
  co_await NextFrame();

  Boy()->animations->SetStartPose();
  Boy()->object->Get<mono_5_05B_NoHeadRun>()->StartNoHeadRunning();
  room->SetDevirezMain();
  co_await NextFrame();

  Boy()->animations->SetStartPose();
  co_await Boy()->animations->Play("catch_head");

  ResumeFollowing();
  if (FollowingX()) FollowingX()->ResetFollowing();
  if (FollowingY()) FollowingY()->ResetFollowing();
  dog->animations->Loop("fly_loop_gk");
  dog->MoveSystem()->ChangeMovingMode("fly_loop_gk", "fly_loop_gk", 6.4f);
  if (isAttacking) {
    // Lifted before the wake-up because this path returns early and never reaches the last line,
    // which does the same for the others.
    FadeManager::blockFadeManager = false;
    co_await WakeUpSequenceCoroutine();
    co_return;
  }
  // A death before the knob had come on leaves him asleep with it off: he falls asleep anew, and it comes on.
  if (room->insideSubsceneA) {
    ChangeState(State::Sleep);
    FadeManager::ResetManager();
    GameSceneManager::actualSubScene = nullptr;
    room->needToSetGlimkinInside = true;
    Run(GoToInsideSequenceCoroutine());
  } else if (room->insideSubsceneC) {
    ChangeState(State::Sleep);
    FadeManager::ResetManager();
    GameSceneManager::actualSubScene = nullptr;
    GameSceneManager::StartSceneWithName("Subroom_C_Tongue");
  } else {
    ForceState(State::Sleep);
  }
  FadeManager::blockFadeManager = false;
}

void npc_5_05B_Grandpa2::TurnKnobOn() {
  if (const Ref<AItem> knob = Room()->Knob()) knob.As<item_5_05B_GrandpaKnob>()->TurnOnBySleep();
}

void npc_5_05B_Grandpa2::SetDecoySpeedup(Ref<SubGameScene> decoy, int debugSpeedup) {
  decoy->object->Get<scene_5_05B_B_Decoy>()->debugSpeedup = debugSpeedup != 0;
}

// Without a particle manager the burst is silently left out, and the explosion keeps its timing.
void npc_5_05B_Grandpa2::StartMeat(Vec3 position, int type, int count) const {
  const Ref<mono_5_05B_C_MeatParticleManager> meat = Room()->meatParticlesManager;
  if (!meat) return;
  for (int i = 0; i < count; ++i) meat->StartParticle(position.x, position.y, position.z, type);
}

DESCRIBE(npc_5_05B_Grandpa2, AItem) {
  // These two carry the fight across a load: isAttacking says whether he wakes, and attackLevel
  // which attack the next decision picks.
  STORED(attackLevel);
  STORED(isAttacking);
  // What a player sees of his attacks: a great suck drawing in, a bite, a burning.
  type.Shown("greatSuckInProgress", &Self::greatSuckInProgress);
  type.Shown("greatSuckInProgress2", &Self::greatSuckInProgress2);
  type.Shown("instaDeathInProgress", &Self::instaDeathInProgress);
  type.Shown("killedByFireInProgress", &Self::killedByFireInProgress);
  STATES(Decoy, TakeHeadByDevirezAfterDecoy, TakeHeadByDevirezAfterInside, MakeDecisionToAttack, Sleep, Attack1,
         Attack2, Attack3, KilledByFire, Exploding);
}
