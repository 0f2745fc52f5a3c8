/*
 * Runs the boss room and decides at each fade-in how the fight goes on. BeginToFadeIn tries a
 * restore, then the final burst, then the tongue fight, and otherwise runs BeginSequenceCoroutine,
 * which goes by firstTime and by the flags that ReturnFromDecoy and ReturnFromInside leave behind.
 * The SetGlimkin and SetDevirez methods pass control between the three bodies that AwakeScene
 * looks up, switching obstacles, lights, tags and the sound listener along with it, so none of
 * them may run before AwakeScene. The second music track lives on an object outside the room and
 * is shared through SoundSystem::music2.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/meat.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/tongue.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/platform/input.h"

namespace {

using State = npc_5_05B_Grandpa2::State;

constexpr char kInside[] = "Subroom_A_Inside";
constexpr char kTongue[] = "Subroom_C_Tongue";
// BeginToFadeIn compares this with Globals::lastSaveName, so it must stay equal to the name that
// the tongue checkpoint is saved under.
constexpr char kTongueCheckpoint[] = "InsideTongueSubscene";
constexpr char kFinaleTheme[] = "Sounds/Common/Finale_theme";

constexpr float kRoomMusicVolume = 0.55f;
constexpr float kMusic2Volume = 0.9f;
constexpr float kMusic2RiseSeconds = 0.5f;
constexpr float kMusicDownSeconds = 0.2f;
// The opening.
constexpr float kDarkBeforeOpening = 1.5f;
constexpr float kHeadLightComesOn = 1.2f;
constexpr float kHeadLightDelay = 0.5f;
constexpr float kDevirezPathSeconds = 3;
constexpr float kDevirezBrakeSeconds = 0.4f;
// Nearer than the room's back wall: the curtain of dots before the door once the opening is over.
constexpr float kPolkaDepth = -1;
constexpr float kWalkingDepth = -3;

void SetTagged(Ref<Glimkin> body, bool tagged) { body->object->tag = tagged ? "Glimkin" : "Untagged"; }

// The second music track, on the music object, which outlives the level: made once, found again afterwards.
void SetUpSecondMusic() {
  // Nothing to do once the track is known, and nothing to hang it on without a music object.
  if (SoundSystem::music2 || !Globals::musicObject) return;
  Ref<SoundSource> source;
  for (const Ref<SoundSource>& present : Globals::musicObject->GetAll<SoundSource>()) {
    // A source made during an earlier visit is recognised by its clip's name, which is the last
    // part of the kFinaleTheme path. Without this look a second source with the same theme would
    // be added.
    if (present->Clip() && present->Clip()->name == "Finale_theme") source = present;
  }
  if (!source) {
    source = Globals::musicObject->Add<SoundSource>();
    source->SetClip(SoundClip::Find(kFinaleTheme));
    // Silent until the first wake-up brings it up.
    source->volume = 0;
  }
  SoundSystem::music2 = source;
  source->loop = true;
  source->ignoreListenerPause = true;
  if (Globals::soundSystem && Globals::soundSystem->audioMixer) {
    source->output = Globals::soundSystem->audioMixer->Group("Music");
  }
}

}  // namespace

Ref<scene_5_05B_Main> BossRoom() { return MainRoom<scene_5_05B_Main>(); }

Ref<npc_5_05B_Grandpa2> scene_5_05B_Main::Grandpa() const { return Npc<npc_5_05B_Grandpa2>("Grandpa2"); }

Ref<AItem> scene_5_05B_Main::Knob() const {
  const Ref<Object>* knob = items.Find("GrandpaKnob");
  // Covers both a level without the entry and an entry that holds no object; callers have to check
  // for null.
  return knob && *knob ? (*knob)->Find<AItem>() : nullptr;
}

bool scene_5_05B_Main::EvilDefeated() const {
  // A tongue scene that is not there, or has no fight on it, counts as evil not defeated.
  const Ref<SubGameScene> tongue = GameSceneManager::GetSceneWithName(kTongue);
  const Ref<scene_5_05B_C_Tongue2> fight = tongue ? tongue->object->Find<scene_5_05B_C_Tongue2>() : nullptr;
  return fight && fight->evilDefeated;
}

void scene_5_05B_Main::AwakeScene() {
  glimkinMain = World::Get(kWalkingBody)->Get<Glimkin>();
  devirezMain = World::Get(kDevirezBody)->Get<Glimkin>();
  glimkinInside = World::Get(kInsideBody)->Get<Glimkin>();
  // The opening moves the dog by a tween and by SetPosition, not through its agent.
  devirezMain->agent->SetEnabled(false);
  devirezMain->SetEnabled(false);
  // One list of hints for the boy, whichever body he is in.
  devirezMain->dreamHints->CloneDreamsFrom(glimkinMain);
  glimkinInside->dreamHints->CloneDreamsFrom(glimkinMain);

  topWalkingObstacle = object->Child("TopWalkingObstacle");
  bottomWalkingObstacle = object->Child("BottomWalkingObstacle");
  bottomFlyObstacle = object->Child("BottomFlyObstacle");
  if (const Ref<Object> meat = object->FindChild("MeatParticlesManager")) {
    meatParticlesManager = meat->Get<mono_5_05B_C_MeatParticleManager>();
  }
  if (const Ref<Object> blood = object->FindChild("BloodParticlesManager")) {
    bloodParticlesManager = blood->Get<mono_5_05B_BloodParticleManager>();
  }
  if (const Ref<Object> meat = object->FindChild("MeatParticlesManager")) {
    meatParticlesManager = meat->Get<mono_5_05B_C_MeatParticleManager>();
  }

  // Holds the fade from the start. The ordinary entry in BeginToFadeIn lets it go, and so does
  // StartLastBossFight; a restore sets it again.
  FadeManager::blockFadeManager = true;
  SetUpSecondMusic();
}

void scene_5_05B_Main::OnStart() {
  CoveredMainScene::OnStart();
  const Ref<npc_5_05B_Grandpa2> grandpa = Grandpa();
  devirezMain->onStartMove.Add(grandpa.Get(), &npc_5_05B_Grandpa2::OnStartMove);
}

// The hints were cloned in AwakeScene before the load, so the dog and the rolling head take them
// again from the walking boy.
void scene_5_05B_Main::OnDeserialized() {
  devirezMain->dreamHints->CloneDreamsFrom(glimkinMain);
  glimkinInside->dreamHints->CloneDreamsFrom(glimkinMain);
}

void scene_5_05B_Main::BeginToFadeIn() {
  // Only the first entry looks for earlier progress, and the order counts: a loaded game wins over
  // the defeated evil, and that over the tongue checkpoint. When none applies, control falls
  // through to a new game.
  if (firstTime && !isLoadingGame) {
    if (Globals::LoadGame()) {
      isLoadingGame = true;
      FadeManager::blockFadeManager = true;
      RestoreCover::HoldUntilSettled(this);
    } else if (EvilDefeated()) {
      devirezMain->object->SetActive(false);
      glimkinMain->object->SetActive(false);
      Globals::SetCameraGreen();
      Grandpa()->ChangeState(State::Exploding);
      SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
      return;
    } else if (Globals::lastSaveName == kTongueCheckpoint) {
      // StartLastBossFight waits a frame before it changes scenes, so the base fade-in below has
      // been called by then.
      Run(StartLastBossFight());
      SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
      return;
    }
  }
  // Taken before the base call, so that the music below goes by the state at entry. A successful
  // load has set isLoadingGame by now and makes this false.
  const bool newGame = firstTime && !isLoadingGame;
  if (isLoadingGame) {
    // insideSubsceneA is a stored value, so after a load it tells that the game was saved inside
    // the body. On this way neither the opening nor the room's music is started.
    if (insideSubsceneA) Audio::paused = true;
  } else {
    FadeManager::blockFadeManager = false;
    Run(BeginSequenceCoroutine());
    Boy()->MoveSystem()->direction = Glimkin::kRight;
  }
  SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
  if (newGame) {
    // A ramp of zero seconds sets the volume at once, before the track starts.
    Globals::soundSystem->ChangeMusicVolume("Subroom_Main", 0, kRoomMusicVolume);
    Globals::soundSystem->PlayMusic();
  }
}

Sequence scene_5_05B_Main::BeginSequenceCoroutine() {
  Globals::SetCameraGreen();
  // The first entry wins over both return flags. A later entry with neither flag set changes no
  // body and no state of the grandfather.
  if (firstTime) {
    SetGlimkinMain();
    Run(StartSequenceCoroutine());
  } else if (returnFromDecoy) {
    returnFromDecoy = false;
    Grandpa()->ChangeState(State::TakeHeadByDevirezAfterDecoy);
  } else if (retrunFromInside) {
    // Coming back from inside puts the knob out of use, whether or not the evil is dead.
    if (const Ref<AItem> knob = Knob()) knob->Disable();
    if (EvilDefeated()) {
      Grandpa()->ChangeState(State::Exploding);
    } else {
      retrunFromInside = false;
      SetDevirezMain();
      Grandpa()->ChangeState(State::TakeHeadByDevirezAfterInside);
    }
  }
  co_await NextFrame();
}

// He comes in sad, his head hardly glowing; the dog flies in after him and brakes at his side; at the sight of his
// grandfather he cheers up and waves.
Sequence scene_5_05B_Main::StartSequenceCoroutine() {
  // A local of the coroutine, so it lasts through all the waits below and goes when the opening
  // ends.
  const InputLock lock;
  Boy()->animations->SetSkin("sad");
  HeadLight()->StartFadeOut(0);
  // Only x and y come from the helper; the dog keeps its own depth.
  devirezMain->object->SetPosition(
      Vec3(Vec2(Helper("StartDevirezPathHelper")->Position()), devirezMain->object->Position().z));
  co_await Seconds(kDarkBeforeOpening);

  // The light waits 0.5 s after the 1.5 s of dark and then takes 1.2 s, so it is fully up 3.2 s
  // into the opening.
  HeadLight()->StartFadeIn(kHeadLightComesOn, Ease::linear, kHeadLightDelay);
  Boy()->StartMoveSystem(Vec2(Helper("PlaceGlimkinAfterStartScene")->Position()));
  // Not waited for: the dog flies beside the walking boy. Its 3 s of path and 0.4 s of braking
  // after 1.5 s of dark bring it to rest about 4.9 s into the opening.
  Run(DevirezStartSequenceCoroutine());
  // Gives the move system a frame to report the walk. Were `moving` still false when first read,
  // the loop would end at once and he would wave from the doorway.
  co_await NextFrame();

  while (Boy()->MoveSystem()->moving) co_await NextFrame();
  HeadLight()->enabledVoxlit = false;
  Boy()->animations->SetSkin("happy");
  co_await Boy()->animations->Play("wave_grandpa");

  HeadLight()->enabledVoxlit = true;
  co_await EndOfFrame();
  OpenTheRoom();
}

// The door's shadow goes, and the dots of the curtain come before it.
void scene_5_05B_Main::OpenTheRoom() {
  // Each part is looked up on its own, so a background without the mask still gets its curtain
  // moved.
  const Ref<Object> background = object->FindChild("Background");
  if (!background) return;
  if (const Ref<Object> mask = background->FindChild("door_mask")) {
    if (const Ref<SpriteRenderer> sprite = mask->Find<SpriteRenderer>()) sprite->SetEnabled(false);
  }
  if (const Ref<Object> polka = background->FindChild("polka")) {
    polka->SetLocalPosition(Globals::Vector3WithZ(polka->LocalPosition(), kPolkaDepth));
  }
}

Sequence scene_5_05B_Main::DevirezStartSequenceCoroutine() {
  const Ref<Object> dog = devirezMain->object;
  devirezMain->animations->Loop("fly_loop");
  Tween::MoveAlong(dog, Path::Named("StartDevirezPath"), {.seconds = kDevirezPathSeconds, .ease = Ease::linear});
  // Waits as long as the tween runs, then stops it, so that it no longer writes the position while
  // the brake below does.
  co_await Seconds(kDevirezPathSeconds);

  Tween::Stop(dog);
  // Read after the flight, so the brake sets off from where the dog really is and does not jump.
  const Vec3 start = dog->Position();
  const Vec3 target = Vec3(Vec2(Helper("BreakingDevirezHelper")->Position()), start.z);
  float timer = 0;
  do {
    timer += Time::Delta();
    // Fast at first, then slowing: at 0.2 s of the 0.4 s, the sine ease has covered about 71% of
    // the way.
    dog->SetPosition(start + (target - start) * Eased(Ease::easeOutSine, 0.f, 1.f, timer / kDevirezBrakeSeconds));
    // Leaves the dog where it is if another scene has become current during the brake.
    if (!IsCurrent()) co_return;
    co_await NextFrame();
  } while (timer < kDevirezBrakeSeconds);
}

// Gives control to the walking boy. Of the three bodies only he keeps the "Glimkin" tag, and the
// rolling head is switched off, while the dog stays visible beside him.
void scene_5_05B_Main::SetGlimkinMain() {
  topWalkingObstacle->SetActive(true);
  bottomWalkingObstacle->SetActive(true);
  bottomFlyObstacle->SetActive(false);
  glimkinMain->object->SetActive(true);
  devirezMain->object->SetActive(true);
  // One head, one light: the boy's, and the others' loose volumetric lights put out.
  if (glimkinMain->lightManager) glimkinMain->lightManager->object->SetActive(true);
  if (devirezMain->lightManager) {
    devirezMain->lightManager->Hide();
    devirezMain->lightManager->object->SetActive(false);
  }
  if (glimkinInside->lightManager) glimkinInside->lightManager->Hide();
  glimkinInside->object->SetActive(false);
  SetTagged(glimkinInside, false);
  SetTagged(devirezMain, false);
  glimkinMain->object->SetZ(kWalkingDepth);
  // Set before the head helper and the sound listener are updated, since the listener is to follow
  // the body steered now.
  Globals::glimkin = glimkinMain;
  SetTagged(glimkinMain, true);
  glimkinMain->dreamHints->SetEnabled(true);
  glimkinMain->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
}

void scene_5_05B_Main::SetDevirezMain() {
  topWalkingObstacle->SetActive(false);
  bottomWalkingObstacle->SetActive(false);
  bottomFlyObstacle->SetActive(true);
  devirezMain->object->SetActive(true);
  glimkinInside->object->SetActive(false);
  SetTagged(glimkinMain, false);
  SetTagged(glimkinInside, false);
  // Boy() still gives the body steered until now, so its light and shadow must be handed over
  // before TakeOverFrom makes the dog the steered body.
  if (devirezMain->lightManager && Boy() && Boy()->lightManager) {
    devirezMain->lightManager->SetVLight(Boy()->lightManager->vLight, Boy()->lightManager->vShadow);
  }
  devirezMain->TakeOverFrom(Boy());
  // The head's light goes with the head: the headless body has none.
  if (glimkinMain->lightManager) glimkinMain->lightManager->object->SetActive(false);
  Grandpa()->glimkinToInteract = devirezMain;
  devirezMain->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  // The dog plays the hints with animation names of its own, ending in its flying pose;
  // SetGlimkinInside uses the standard set instead.
  devirezMain->dreamHints->SetBodyToGameObject(devirezMain->object, devirezMain->animations,
                                               {.start = "dream_start",
                                                .loop = "dream_loop",
                                                .reverse = "dream_reverse",
                                                .startPose = "fly_loop_gk",
                                                .resetRotation = true,
                                                .track = 0});
}

void scene_5_05B_Main::SetGlimkinInside(bool fromEar) {
  // Freed before the bodies are switched off: as a child of one of them, the music object would go
  // inactive with it. Its place in the world is kept.
  if (Globals::musicObject) Globals::musicObject->SetParent(nullptr, Object::Keep::WorldPlace);
  glimkinMain->object->SetActive(false);
  devirezMain->object->SetActive(false);
  glimkinInside->object->SetActive(true);
  if (glimkinInside->lightManager) glimkinInside->lightManager->Show();
  SetTagged(glimkinMain, false);
  SetTagged(devirezMain, false);
  Globals::glimkin = glimkinInside;
  SetTagged(glimkinInside, true);
  glimkinInside->dreamHints->SetEnabled(true);
  glimkinInside->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  const Ref<Object> body = glimkinInside->object;
  // Coming through the ear leaves the head where it already is; any other way in puts it on the
  // start helper, at its own depth.
  if (!fromEar) {
    if (const Ref<SubGameScene> inside = GameSceneManager::GetSceneWithName(kInside)) {
      body->SetPosition(Vec3(Vec2(inside->Helper("GlimkinHeadStartHelper")->Position()), body->Position().z));
    }
  }
  // Runs last, so a checkpoint circle wins over the start helper. A zero position means that no
  // circle was touched yet. The request is used up here, and the circle's depth is taken along
  // with its x and y.
  if (needToSetGlimkinInside && insideSubsceneA && insideGlimkinPosition != Vec3(0)) {
    body->SetPosition(insideGlimkinPosition);
    needToSetGlimkinInside = false;
  }
  glimkinInside->dreamHints->SetBodyToStandardGlimkin({.resetRotation = true});
}

void scene_5_05B_Main::SetGlimkinFireballDeath() {
  topWalkingObstacle->SetActive(false);
  bottomWalkingObstacle->SetActive(false);
  bottomFlyObstacle->SetActive(false);
}

void scene_5_05B_Main::ReturnFromDecoy() {
  // Set before the scene change, because the fade-in that follows reads it to choose the
  // grandfather's next state.
  returnFromDecoy = true;
  GameSceneManager::StartSceneWithName("Subroom_Main");
  CursorManager::SetShowCursor(true);
}

void scene_5_05B_Main::ReturnFromInside() {
  retrunFromInside = true;
  GameSceneManager::StartSceneWithName("Subroom_Main");
  CursorManager::SetShowCursor(true);
}

Sequence scene_5_05B_Main::PlayMusic2SequenceCoroutine() {
  Globals::soundSystem->ChangeMusicVolume("Subroom_Main", kMusicDownSeconds, 0);
  float progress = 0;
  while (progress < 1) {
    // Progress moves only while the track plays: one frame starts it, the next ones raise it. As
    // long as there is no second track, the coroutine goes on waiting.
    if (const Ref<SoundSource> music2 = SoundSystem::music2) {
      if (!music2->IsPlaying()) {
        music2->Play();
      } else {
        Globals::IncrementProgress(progress, kMusic2RiseSeconds);
        // Halfway through the 0.5 s the volume is 0.45. A track already at 0.9 is left alone, so
        // running this again does not make it dip.
        if (music2->volume < kMusic2Volume) music2->volume = progress * kMusic2Volume;
      }
    }
    co_await NextFrame();
  }
}

Sequence scene_5_05B_Main::StartLastBossFight() {
  co_await NextFrame();
  // This way skips the ordinary entry, so the loading flag and the hold on the fade have to be
  // cleared here.
  isLoadingGame = false;
  FadeManager::blockFadeManager = false;
  GameSceneManager::StartSceneWithName(kTongue);
}

// For a developer: T goes straight into the tongue fight.
void scene_5_05B_Main::Logic() {
  if (!Input::KeyWentDown("T")) return;
  if (SoundSystem::music) SoundSystem::music->Stop();
  GameSceneManager::StartSceneWithName(kTongue);
}

void scene_5_05B_Main::DebugShortcutWithoutDecoy() {
  // Without this, the way back from the decoy would play the opening instead of reading
  // returnFromDecoy. OpenTheRoom then does what the skipped opening would have done.
  firstTime = false;
  Grandpa()->StartDecoySubroom(1);
  OpenTheRoom();
}

// needToSetGlimkinInside is not stored, so after a load it must be set again before
// SetGlimkinInside will use the stored position.
DESCRIBE(scene_5_05B_Main, SubGameScene) {
  STORED(insideSubsceneA);
  STORED(insideSubsceneC);
  STORED(insideGlimkinPosition);
}
