/*
 * Runs the fight as two loops that meet in a few shared fields. Presses drive the states of his
 * mouth in npc_5_05B_C_GlimkinTongue, while events in his animations report back the hits, the
 * opening and closing of the mouth, and the seed's arrival. A hit adds to the progress kept by
 * scene_5_05B_C_Tongue2, whose coroutine turns it into an idle level every frame; that level sets
 * the pace of the spits, and a rise forces one. The fight ends through evilDefeated or
 * killGlimkinInProgress, which can be set while a coroutine is waiting, so the coroutines test
 * them again before they go on.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/tongue.h"

#include <cmath>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "core/inventory/inventory_showing.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/bone_handle.h"

namespace {

// Tracks of his close-up skeleton, and of the evil's.
constexpr int kMouthTrack = 0;
constexpr int kSeedTrack = 1;
constexpr int kEyeHitTrack = 3;
constexpr int kEvilMouthTrack = 4;
constexpr int kEvilIdleTrack = 4;
constexpr int kEvilDeathTrack = 6;
constexpr int kEvilEyeTrack = 9;

// While no spit attack is under way, one roll for one every half second.
constexpr float kRollInterval = 0.5f;
constexpr char kEyeSpitHelper[] = "EyeSpitHelper";

// The two times, in seconds, bound the random wait between the start of the warning and the spit;
// attackProbability is the chance of a single roll, as a fraction of one.
struct AttackCoefficients {
  float minPrepareTime, maxPrepareTime, attackProbability;
};
// By the evil's idle level: the higher it is, the shorter the warning and the likelier a spit.
constexpr AttackCoefficients kCoefficients[] = {{3.0f, 3.5f, 0.05f}, {1.4f, 1.8f, 0.12f}, {0.7f, 1.0f, 0.25f}};

// The level of the evil's idle, from the fight's progress, in single precision.
int IdleLevelOf(float progress) { return static_cast<int>(std::floor(progress * 3.f + 1.f)); }

// Reaches the bone through the static reference that the registration component leaves at its
// creation. Before that, or on a bone without a handle, the call does nothing.
void SetBoneMode(BoneHandle::Mode mode) {
  const Ref<Object> bone = mono_5_05B_TongueBoneRegistration::tongueBone;
  if (!bone) return;
  if (const Ref<BoneHandle> handle = bone->Find<BoneHandle>()) handle->mode = mode;
}

}  // namespace

// The spit

void mono_5_05B_C_SpitParticle::OnCreate() {
  const Ref<Object> skeleton = object->Child("skel_5_05B_C_spit");
  animations = skeleton->Get<AnimationsFramework>();
  mesh = skeleton->Get<Renderer>();
  collider = object->Get<CircleCollider2D>();
  // Mesh and collider start switched off, which is what marks a new drop as free for
  // GetSpitParticle.
  mesh->SetEnabled(false);
  collider->SetEnabled(false);
}

bool mono_5_05B_C_SpitParticle::IsInUse() const { return mesh->IsEnabled(); }

void mono_5_05B_C_SpitParticle::StartSpitParticle(float x, float y, float z) {
  Run(SpitParticleSequenceCoroutine({x, y, z}));
}

Sequence mono_5_05B_C_SpitParticle::SpitParticleSequenceCoroutine(Vec3 position) {
  // Showing the mesh is also what takes the drop out of the pool, so it comes before the first
  // wait; hiding it at the end gives the drop back.
  mesh->SetEnabled(true);
  collider->SetEnabled(true);
  const float size = Random::Range(0.9f, 1.1f);
  const float speed = Random::Range(0.4f, 0.6f);
  const Ref<Object> skeleton = animations->object;
  skeleton->SetPosition(position);
  skeleton->SetLocalScale(Vec3(size));
  animations->SetTimeScale(speed);
  // Drops are used again and again, so the pose left by the last flight is cleared before the next
  // animation starts.
  animations->SetStartPose();
  // Picks one of "spit1" to "spit4". The animation is started as a loop, but the drop is hidden as
  // soon as the wait for its end returns.
  animations->Loop("spit" + std::to_string(1 + Random::Index(4)));
  co_await animations->ToEnd();
  mesh->SetEnabled(false);
  collider->SetEnabled(false);
}

void mono_5_05B_C_SpitParticleManager::OnCreate() {
  for (int i = 0; i < kPoolSize; ++i) {
    const Ref<Object> drop = World::Instantiate(kPrefab);
    drop->SetParent(object);
    spitParticles.push_back(drop->Get<mono_5_05B_C_SpitParticle>());
  }
}

Ref<mono_5_05B_C_SpitParticle> mono_5_05B_C_SpitParticleManager::GetSpitParticle() const {
  for (const Ref<mono_5_05B_C_SpitParticle>& drop : spitParticles) {
    if (!drop->IsInUse()) return drop;
  }
  // With all the drops in flight the pool does not grow; callers must expect null and go without a
  // splash.
  return nullptr;
}

void mono_5_05B_TongueBoneRegistration::StartOverride() { SetBoneMode(BoneHandle::Mode::Override); }
void mono_5_05B_TongueBoneRegistration::StopOverride() { SetBoneMode(BoneHandle::Mode::Follow); }

// The fighter

void npc_5_05B_C_GlimkinTongue::RegisterItem() {
  tongueScene = scene->object->Get<scene_5_05B_C_Tongue2>();
  evilAnimations = scene->object->Child("Background/skel_5_05B_C_evil")->Get<AnimationsFramework>();
  animations->AddEventCallback("hit", this, &npc_5_05B_C_GlimkinTongue::HitEvent);
  animations->AddEventCallback("hit_by_seed", this, &npc_5_05B_C_GlimkinTongue::HitBySeedEvent);
  animations->AddEventCallback("death", this, &npc_5_05B_C_GlimkinTongue::DeathEvent);
  // Whether a seed kills is decided by this flag, which the animations set at their own moments,
  // and not by the state: a mouth in Opening counts as shut until its "open" event comes.
  animations->AddEventCallback("open", this, [this] { open = true; });
  animations->AddEventCallback("close", this, [this] { open = false; });
  ChangeState(State::Closed);
  onLogic.Add(this, &npc_5_05B_C_GlimkinTongue::OnLogic);
  onOver.Add(this, &npc_5_05B_C_GlimkinTongue::OnOver);
  onSceneStart.Add(this, &npc_5_05B_C_GlimkinTongue::OnSceneStart);
}

void npc_5_05B_C_GlimkinTongue::OnSceneStart() { glimkinToInteract = Globals::glimkin; }

void npc_5_05B_C_GlimkinTongue::OnOver() {
  // The effort cursor shows only while the inventory is fully away. OnLogic takes a press without
  // a pad only under that cursor, so an inventory that is even partly out also keeps clicks from
  // the fight.
  CursorManager::effortCursor = InventoryManager::inventoryShowing->GetProgress() <= 0;
}

bool npc_5_05B_C_GlimkinTongue::Defeated() const { return tongueScene->evilDefeated; }

void npc_5_05B_C_GlimkinTongue::OnLogic() {
  // Outside this subroom, or once the evil is beaten, a waiting press is dropped so that it cannot
  // start a lash later.
  if (GameSceneManager::actualSubScene != tongueScene || Defeated()) {
    clickInQueue = false;
    return;
  }
  // While he is choking, neither presses nor new spits are taken.
  if (Killing()) return;
  if (InputManager::clickDown && (CursorManager::effortCursor || UserInterfaceManager::playerUsingPad)) {
    if (IsIn(State::Closed)) {
      ChangeState(State::Opening);
    } else {
      // Only one press is remembered: three presses during one lash still bring just one more.
      clickInQueue = true;
    }
  }
  // Both branches below set the clock to zero before they try a spit, and it stands still during
  // the attack, so the next roll comes a little over half a second after the seed has failed.
  if (!spitAttackingInProgress) timeToAttackProbabilityCheck += Time::Delta();
  // Drawn in every frame, used or not, so that the fight's chances do not hang on when a roll falls due.
  const int roll = Random::Index(100);
  // A forced spit skips both the clock and the roll. If an attack is already under way, the
  // request is used up without starting a second one.
  if (forceAttack) {
    timeToAttackProbabilityCheck = 0;
    TrySpitAttack();
  } else if (timeToAttackProbabilityCheck > kRollInterval) {
    timeToAttackProbabilityCheck = 0;
    // At level 1 the chance is 0.05, so a roll of 0 to 4 out of 100 spits; with about two rolls a
    // second that makes one spit in some ten seconds of waiting. At level 3 a roll of 0 to 24
    // does.
    if (static_cast<float>(roll) < attackProbability * 100) TrySpitAttack();
  }
}

void npc_5_05B_C_GlimkinTongue::TrySpitAttack() {
  forceAttack = false;
  // Progress is zero until the scene's idle coroutine gives it its starting value, so no spit can
  // come before the fight has begun.
  if (tongueScene->progress > 0) Run(SpitAttackingSequenceCoroutine());
}

void npc_5_05B_C_GlimkinTongue::UpdateAttackCoefficients() {
  const int level = tongueScene->idleLevel;
  // The level is 0 before the fight and 4 at full progress. Neither has a row in the table, so the
  // earlier coefficients stay.
  if (level < 1 || level > 3) return;
  const AttackCoefficients& coefficients = kCoefficients[level - 1];
  minPrepareTime = coefficients.minPrepareTime;
  maxPrepareTime = coefficients.maxPrepareTime;
  attackProbability = coefficients.attackProbability;
}

// The evil gathers a seed in its mouth, a warning that shortens as it weakens, and spits it at his mouth. Only a seed
// that fails lets it spit again.
Sequence npc_5_05B_C_GlimkinTongue::SpitAttackingSequenceCoroutine() {
  if (Killing() || spitAttackingInProgress) co_return;
  // Set before the first wait, so that OnLogic stops its clock and a second call returns at once.
  // It stays set when this coroutine ends: SeedAttackingFailedSequenceCoroutine clears it.
  spitAttackingInProgress = true;
  UpdateAttackCoefficients();
  evilAnimations->Loop("mouth_prepare_loop", kEvilMouthTrack);
  co_await RandomSeconds(minPrepareTime, maxPrepareTime);
  // The evil may have been beaten during the warning; then nothing is spat, and its death
  // animation is left alone.
  if (Defeated()) co_return;
  evilAnimations->Once("mouth_attack_loop", kEvilMouthTrack);
  // The seed plays on his skeleton, not on the evil's, and it is on his skeleton that
  // "hit_by_seed" is listened for.
  animations->Once("seed_attack", kSeedTrack);
  co_await evilAnimations->ToEnd({.track = kEvilMouthTrack});
  if (!Defeated()) evilAnimations->Once("mouth_idle", kEvilMouthTrack);
}

Sequence npc_5_05B_C_GlimkinTongue::SeedAttackingFailedSequenceCoroutine() {
  animations->Once("seed_failed", kSeedTrack);
  co_await animations->ToEnd({.track = kMouthTrack});
  // Cleared only after the wait, so the clock for the next roll does not run while the seed is
  // still being dealt with.
  spitAttackingInProgress = false;
}

void npc_5_05B_C_GlimkinTongue::HitBySeedEvent() {
  // A seed already on its way when the evil dies does no harm, even to an open mouth.
  if (Defeated()) {
    evilAnimations->Loop("mouth_idle", kEvilMouthTrack);
  } else if (!open) {
    RunLocked(SeedAttackingFailedSequenceCoroutine());
  } else {
    ChangeState(State::Killed);
  }
}

void npc_5_05B_C_GlimkinTongue::HitEvent() {
  // Progress is added before the search for a drop, so a hit counts even when no drop is free.
  // From 0.16, at 0.006 a hit, level 2 comes with the 29th hit, level 3 with the 85th, and the end
  // after about 140.
  tongueScene->progress += scene_5_05B_C_Tongue2::kProgressByHit;
  evilAnimations->Once("eye_hit_mix", kEyeHitTrack);
  const Ref<mono_5_05B_C_SpitParticle> drop = tongueScene->spitParticleManager->GetSpitParticle();
  if (!drop) return;
  const Vec3 eye = scene->Helper(kEyeSpitHelper)->Position();
  drop->StartSpitParticle(eye.x, eye.y, eye.z);
}

void npc_5_05B_C_GlimkinTongue::DeathEvent() {
  // The exchange returns the old value and sets the flag in one step: the first event gets false
  // and goes on, a repeated one gets true and returns, so the game over starts once.
  if (std::exchange(deathOnce, true)) return;
  Globals::glimkin->StartGameOver();
}

// His mouth

void npc_5_05B_C_GlimkinTongue::Closed_Enter() { animations->Once("close_loop", kMouthTrack); }

Sequence npc_5_05B_C_GlimkinTongue::Opening_Enter() {
  co_await animations->Play("close_reverse", {.track = kMouthTrack});
  // A press during the opening chooses the faster start of the attack.
  if (!Killing() && !Defeated()) ChangeState(clickInQueue ? State::AttackingFast : State::Attacking);
  clickInQueue = false;
}

Sequence npc_5_05B_C_GlimkinTongue::AttackStart(std::string animation) {
  co_await animations->Play(animation, {.track = kMouthTrack});
  // A press during the start leads into the repeated lash; without one the tongue goes straight
  // back.
  if (!Killing()) ChangeState(clickInQueue ? State::AttackLoop : State::AttackEnding);
  clickInQueue = false;
}

Sequence npc_5_05B_C_GlimkinTongue::Attacking_Enter() { return AttackStart("attack_start"); }
Sequence npc_5_05B_C_GlimkinTongue::AttackingFast_Enter() { return AttackStart("attack_start_fast"); }

// A lash for every press that came during the one before.
Sequence npc_5_05B_C_GlimkinTongue::AttackLoop_Enter() {
  while (true) {
    // Cleared at the start of each pass, so that only a press made during this lash earns another.
    clickInQueue = false;
    animations->Loop("attack_loop", kMouthTrack);
    co_await animations->ToEnd({.track = kMouthTrack});
    if (Killing()) co_return;
    if (!clickInQueue) {
      ChangeState(State::AttackEnding);
      co_return;
    }
  }
}

// Plays one of the mouth's way back, which a press turns round at once.
Sequence npc_5_05B_C_GlimkinTongue::CountDownThenGoOn(std::string animation, State onPress, State atEnd) {
  animations->Once(animation, kMouthTrack);
  // The time is counted down frame by frame instead of awaiting the animation's end, because a
  // press must be able to break in halfway.
  float left = animations->DurationToAnimationEnd(kMouthTrack);
  while (left > 0) {
    if (Killing()) co_return;
    if (clickInQueue) {
      // The press stays queued on this path and counts again in the next state: one that
      // interrupts Closing leads to Opening, which then goes on to AttackingFast instead of
      // Attacking.
      ChangeState(onPress);
      co_return;
    }
    co_await NextFrame();
    left -= Time::Delta();
  }
  if (!Killing()) {
    // Catches a press that came in the last frame of the countdown, after the loop's own test. On
    // this path the press is cleared below.
    if (clickInQueue) {
      ChangeState(onPress);
    } else if (!Defeated()) {
      ChangeState(atEnd);
    }
  }
  clickInQueue = false;
}

// The first half of the way back. A single press with none after it runs through Opening,
// Attacking, AttackEnding and Closing to Closed.
Sequence npc_5_05B_C_GlimkinTongue::AttackEnding_Enter() {
  return CountDownThenGoOn("attack_reverse_fast", State::Attacking, State::Closing);
}

// The second half: a press here has to open the mouth again before he can lash.
Sequence npc_5_05B_C_GlimkinTongue::Closing_Enter() {
  return CountDownThenGoOn("close_start", State::Opening, State::Closed);
}

// The seed has gone into his open mouth: he chokes on it, and the fight starts again after his death.
Sequence npc_5_05B_C_GlimkinTongue::Killed_Enter() {
  CursorManager::SetShowCursor(false);
  CursorManager::effortCursor = false;
  evilAnimations->Loop("mouth_idle", kEvilMouthTrack);
  // Set before the first wait, so that the coroutines of the earlier states find it when they wake
  // and do not move him out of Killed.
  killGlimkinInProgress = true;
  co_await animations->ToEnd({.track = kMouthTrack});
  animations->SetStartPose();
  animations->Once("seed_off", kSeedTrack);
  co_await animations->Play("death_start", {.track = kMouthTrack});
  animations->Loop("death_loop", kMouthTrack);
}

DESCRIBE(npc_5_05B_C_GlimkinTongue, AItem) {
  FIELD(deathOnce);
  FIELD(open);
  FIELD(spitAttackingInProgress);
  FIELD(minPrepareTime);
  FIELD(maxPrepareTime);
  FIELD(attackProbability);
  FIELD(killGlimkinInProgress);
  FIELD(clickInQueue);
  FIELD(timeToAttackProbabilityCheck);
  FIELD(forceAttack);
  STATES(Closed, Opening, Attacking, AttackingFast, AttackLoop, AttackEnding, AttackEndingFast, ClosedByHit, Closing,
         Killed);
}

// The fight's subroom

void scene_5_05B_C_Tongue2::AwakeScene() {
  glimkinTongue = Npc<npc_5_05B_C_GlimkinTongue>("GlimkinTongue");
  animationsEvil2 = AnimationsOf("skel_5_05B_C_evil");
  animationsHeart2 = AnimationsOf("skel_5_05B_C_heart");
  spitParticleManager = object->Child("SpitParticleManager")->Get<mono_5_05B_C_SpitParticleManager>();
  lightManager = object->Child("Light")->Get<LightManager>();
}

void scene_5_05B_C_Tongue2::OnStart() {
  SubGameScene::OnStart();
  lightManager->StartShock(0.85f, 1.1f);
  animationsEvil2->AddEventCallback("end_scene", this, &scene_5_05B_C_Tongue2::EndSceneEvent);
}

Ref<Object> scene_5_05B_C_Tongue2::EffortCursorOver() const { return glimkinTongue->object; }

void scene_5_05B_C_Tongue2::BeginToFadeIn() {
  Globals::glimkin->StopMove();
  // This flag and the hint switch are turned back in BeginToFadeOut; a change to one method needs
  // its match in the other.
  BossRoom()->insideSubsceneC = true;
  // A hint would take him out of the fight into the boss room, and strand him there.
  DreamHintManager::SetDreamEnabled(false);
  SubGameScene::BeginToFadeIn();
  // Sets the progress back to its starting value, so every entry into the room begins the fight
  // anew.
  Run(EvilIdleSequenceCoroutine());
  Globals::SetCameraRed();
  Globals::soundSystem->StopMusic();
  Run(BossRoom()->PlayMusic2SequenceCoroutine());
}

void scene_5_05B_C_Tongue2::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  CursorManager::SetShowCursor(true);
  Globals::SaveGame(kCheckpoint);
}

void scene_5_05B_C_Tongue2::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  BossRoom()->insideSubsceneC = false;
  DreamHintManager::SetDreamEnabled(true);
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
}

void scene_5_05B_C_Tongue2::EndSceneEvent() { BossRoom()->ReturnFromInside(); }

Sequence scene_5_05B_C_Tongue2::EvilIdleSequenceCoroutine() {
  animationsHeart2->Loop("idle", kEvilIdleTrack);
  animationsEvil2->Loop("idle", kEvilIdleTrack);
  idleLevel = 1;
  int oldLevel = 1;
  progress = kStartProgress;
  for (bool first = true;; first = false) {
    // A progress below zero would give a level without animation or coefficients: -0.1 gives
    // floor(0.7) = 0, while 0 gives level 1. The first pass needs no such test, as the value was
    // set just above.
    if (!first && progress < 0) progress = 0;
    idleLevel = IdleLevelOf(progress);
    // Tested before the eye is changed: at a progress of 1 the level works out as 4, and the
    // return keeps "eye4_idle" from being asked for.
    if (progress >= 1) {
      animationsEvil2->StopAnimations(kEvilEyeTrack);
      Run(EvilDeathSequenceCoroutine());
      co_return;
    }
    // The old level starts at 1, so the eye's track gets its first loop only when the level
    // changes: 0.334 gives floor(2.002) = 2 and starts "eye2_idle".
    if (idleLevel != oldLevel) {
      animationsEvil2->Loop("eye" + std::to_string(idleLevel) + "_idle", kEvilEyeTrack);
      // Entering level 2 or 3 brings a spit with that level's shorter warning; a fall back to
      // level 1 would not.
      if (idleLevel != 1) glimkinTongue->forceAttack = true;
    }
    oldLevel = idleLevel;
    co_await NextFrame();
  }
}

// The evil withers on the heart, and he laughs; the body shakes until the evil's death hands back to the boss room.
Sequence scene_5_05B_C_Tongue2::EvilDeathSequenceCoroutine() {
  CursorManager::SetShowCursor(false);
  CursorManager::effortCursor = false;
  glimkinTongue->Disable();
  // From here on the fighter's Defeated() is true, which stops his input, a spit still in
  // preparation and the effect of a seed in flight.
  evilDefeated = true;
  Run(Globals::MusicChangeVolume(SoundSystem::music2, 0, 1));
  animationsEvil2->Once("death_start", kEvilDeathTrack);
  animationsHeart2->Once("death_start", kEvilDeathTrack);
  co_await animationsEvil2->ToEnd();
  const Ref<AnimationsFramework> fighter = glimkinTongue->animations;
  co_await fighter->Play("happy_start");
  fighter->SetStartPose();
  fighter->Loop("happy_loop");
  // The second shake starts seven seconds after the happy loop. The way out does not wait for this
  // coroutine: the "end_scene" event of the evil's skeleton calls EndSceneEvent by itself.
  co_await Seconds(5);
  cameraThrilling->StartThrill(0.05f, 2);
  co_await Seconds(2);
  cameraThrilling->StartThrill(0.1f, 4);
}

DESCRIBE(scene_5_05B_C_Tongue2, SubGameScene) {
  STORED(evilDefeated);
  FIELD(progress);
  FIELD(idleLevel);
}

// Works against the fighter's own OnOver: over him the effort cursor comes on, over the background
// it goes off, and a click there is then no longer taken as a lash. A pad's presses do not depend
// on it.
void item_5_05B_C_BackgroundItem::RegisterItem() {
  onSceneStart.Add(this, [this] { glimkinToInteract = Globals::glimkin; });
  onOver.Add(this, [] { CursorManager::effortCursor = false; });
}
REGISTER(item_5_05B_C_BackgroundItem, AItem);

// The earlier controller

void scene_5_05B_C_Tongue::AwakeScene() {
  animationsEvil = AnimationsOf("skel_5_05B_C_evil");
  spitParticleManager = object->Child("SpitParticleManager")->Get<mono_5_05B_C_SpitParticleManager>();
  lightManager = object->Child("Light")->Get<LightManager>();
}

void scene_5_05B_C_Tongue::OnStart() {
  SubGameScene::OnStart();
  lightManager->StartShock(0.85f, 1.1f);
}

void scene_5_05B_C_Tongue::BeginToFadeIn() {
  Globals::glimkin->StopMove();
  CursorManager::effortCursor = true;
  SubGameScene::BeginToFadeIn();
  Run(EvilIdleSequenceCoroutine());
}

Sequence scene_5_05B_C_Tongue::EvilIdleSequenceCoroutine() {
  animationsEvil->Loop("idle", 1);
  // Starting from 0, unlike in scene_5_05B_C_Tongue2, makes the first pass count as a change, so
  // "eye1_idle" loops from the beginning.
  int oldLevel = 0;
  while (true) {
    const int level = IdleLevelOf(progress);
    if (progress >= 1) {
      animationsEvil->StopAnimations(kEvilEyeTrack);
      animationsEvil->Loop("mouth_idle", kEvilMouthTrack);
      Run(EvilDeathSequenceCoroutine());
      co_return;
    }
    if (level != oldLevel) animationsEvil->Loop("eye" + std::to_string(level) + "_idle", kEvilEyeTrack);
    oldLevel = level;
    co_await NextFrame();
  }
}

Sequence scene_5_05B_C_Tongue::EvilDeathSequenceCoroutine() {
  evilDefeated = true;
  animationsEvil->Once("death_start", kEvilDeathTrack);
  co_await animationsEvil->ToEnd();
  co_await Seconds(2);
  const Ref<AnimationsFramework> fighter = Npc("GlimkinTongue")->animations;
  co_await fighter->PlayFromStartPose("happy_start");
  fighter->LoopFromStartPose("happy_loop");
  co_await Seconds(4);
  cameraThrilling->StartThrill(0.05f, 3.5f);
}

// Its handlers are never bound.
void scene_5_05B_C_Tongue::DeathEvent() {
  if (std::exchange(deathOnce, true)) return;
  Globals::glimkin->StartGameOver();
}

// Makes the same splash as the fighter's HitEvent, but leaves the progress as it is.
void scene_5_05B_C_Tongue::HitEvent() {
  animationsEvil->Once("eye_hit_mix", kEyeHitTrack);
  const Ref<mono_5_05B_C_SpitParticle> drop = spitParticleManager->GetSpitParticle();
  if (!drop) return;
  const Vec3 eye = Helper(kEyeSpitHelper)->Position();
  drop->StartSpitParticle(eye.x, eye.y, eye.z);
}

void scene_5_05B_C_Tongue::EndSceneEvent() { BossRoom()->ReturnFromInside(); }

DESCRIBE(scene_5_05B_C_Tongue, SubGameScene) {
  STORED(evilDefeated);
  FIELD(progress);
}

REGISTER(mono_5_05B_C_SpitParticle, Component);
REGISTER(mono_5_05B_C_SpitParticleManager, Component);
REGISTER(mono_5_05B_TongueBoneRegistration, Component);
