/*
 * Runs the scripted life of a flooded cistern: an opening that scares a group of larvae away and
 * brings up the earthworm, and a finale that kills it. BeginToFadeIn chooses which of the two to
 * start, and both are coroutines that set a camera move, a shake or an animation going and then
 * wait a fixed time. Two stored flags carry their results over a checkpoint, and the second leads
 * a restore to a shorter replay of the death. The small components further down drive the scenery
 * frame by frame; the floating larvae among them hand their movement over to a steering agent once
 * they flee.
 */
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"

#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "engine/navigation/steering_agent.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kShake = 0.07f;
// Attempts, not blasts: one that picks a busy place is used up without a blast.
constexpr int kBlastAttempts = 15;
constexpr float kCameraBack = 2;

// The skeleton has to be looked up before meshRenderer is read. Without a framework under the
// mesh, the item's own renderer is taken.
Ref<Renderer> MineRenderer(const SubGameScene& scene) {
  const Ref<AnimationsFramework> mine = scene.Item("Mine")->meshes["skel_3_04B_mina"]->Find<AnimationsFramework>();
  if (mine) {
    mine->LookForSkeletonAnimation();
    return mine->meshRenderer;
  }
  return scene.Item("Mine")->animations->meshRenderer;
}

Sequence Pan(Ref<CameraMovement> camera, Vec2 by, float seconds, PanOptions options = {}) {
  return camera->MoveToSequenceCoroutine(by, Ease::easeInOutSine, seconds, options);
}

}  // namespace

void scene_3_04B_Main::OnStart() {
  explosionsParticlesManager = object->Child("ExplosinsParticleManager")->Get<mono_3_04B_ExplosionsParticleManager>();
  earthwormObstacle = object->Child("Mono/EarthwormObstacle")->Get<mono_3_04B_EarthwormObstacle>();
  itemsChaseEnable["Mullusk"] = true;
  npcsChaseEnable["Blobfish"] = true;
  // Holds the fade, and enters this subroom.
  CoveredMainScene::OnStart();

  // The children are numbered from 1 without gaps, because the first missing number ends the
  // search: with 1, 2 and 4 present, the fourth is not collected.
  if (const Ref<Object> group = World::Find("Group1")) {
    for (int n = 1;; ++n) {
      const Ref<Object> child = group->FindChild("skel_3_04B_larva" + std::to_string(n));
      if (!child) break;
      const Ref<mono_3_04B_larva> larva = child->Get<mono_3_04B_larva>();
      larvaeGroup1.push_back(larva);
      if (const Ref<SteeringAgent> agent = child->Find<SteeringAgent>()) {
        // The larva's own OnStart sets these three as well, so the values of whichever runs later
        // are the ones that last.
        agent->maxSpeed = Random::Range(3, 4.5f);
        agent->mass = Random::Range(0.5f, 1);
        agent->rotationSpeed = Random::Range(30, 60);
      }
    }
  }
  earthworm = Npc<npc_3_04B_Earthworm>("Earthworm");
}

void scene_3_04B_Main::BeginToFadeIn() {
  // Read before the base call, so that it holds the state from before this fade-in.
  const bool firstEntry = firstTime;
  CoveredMainScene::BeginToFadeIn();
  if (firstEntry && !isLoadingGame) RunLocked(StartCutsceneSequenceCoroutine());
  // The exchange clears the request as it reads it, so a later fade-in doesn't play the finale
  // again. The stored flag goes up before the sequence starts, so a checkpoint taken from here on
  // restores to a dead earthworm.
  if (std::exchange(showFinalSequnce, false)) {
    shouldRestoreLarvaFromExplosion = true;
    RunLocked(FinalPressedSequenceCoroutine());
  }
}

// Notes each state before switching it off, for EnableItemsWhileChase to put back. The two calls
// have to alternate: a second one here would note everything as off.
void scene_3_04B_Main::DisableItemsWhileChase() {
  for (auto& [name, enabled] : itemsChaseEnable) {
    const Ref<AItem> item = Item(name);
    enabled = item->IsItemEnabled();
    item->Disable();
  }
  for (auto& [name, enabled] : npcsChaseEnable) {
    const Ref<AItem> npc = Npc(name);
    enabled = npc->IsItemEnabled();
    npc->Disable();
  }
}

void scene_3_04B_Main::EnableItemsWhileChase() {
  for (const auto& [name, enabled] : itemsChaseEnable) Item(name)->SetEnable(enabled);
  for (const auto& [name, enabled] : npcsChaseEnable) Npc(name)->SetEnable(enabled);
}

// He shies away, and goes back to what he was doing.
Sequence scene_3_04B_Main::FearGlimkinSequenceCoroutine() {
  Boy()->StopMove();
  const Ref<AnimationsFramework> shown = Boy()->ShownAnimations();
  // Copied into a string of its own, because the name has to outlast the change of animation
  // below.
  const std::string before{shown->Playing()};
  const bool looped = shown->actAnimationLoop;
  co_await shown->Play("better_not");
  // A bite may have begun its death animation during the wait, and going back to the old animation
  // would cut that off.
  if (shown->IsPlaying("death_larva")) co_return;
  if (before.empty()) {
    shown->SetStartPose();
  } else {
    shown->StartAnimation(before, looped);
  }
}

// He swims up to the middle of the cistern and laughs at the larvae, which take fright and flee; the cistern quakes,
// and the earthworm comes up out of the silt.
Sequence scene_3_04B_Main::StartCutsceneSequenceCoroutine() {
  const Ref<CameraMovement> camera = cameraMovement;
  for (const Ref<mono_3_04B_larva>& larva : larvaeGroup1) {
    if (larva && larva->agent) larva->agent->SetEnabled(false);
  }
  // A jump in no time, 19 to the side, which the next pan takes back over ten seconds. The later
  // pair of 9.5 cancels out in the same way, so the camera ends where it began.
  co_await camera->MoveToSequenceCoroutine({19, 0}, Ease::linear, 0, {.startAudioListenerFollowing = true});
  Run(Pan(camera, {-19, 0}, 10, {.stopAudioListenerFollowing = true}));
  co_await Seconds(10);

  Boy()->StartMoveSystem(Helper("StartHelper")->Position());
  Boy()->animations->Once("laugh", 1);
  co_await Seconds(4);

  for (const Ref<mono_3_04B_larva>& larva : larvaeGroup1) {
    if (larva) Run(LarvaTwitchSequenceCoroutine(larva));
  }
  co_await Seconds(2);

  Shake(kShake, 1.5f);
  co_await Seconds(1.5f);

  Run(Pan(camera, {9.5f, 0}, 5, {.startAudioListenerFollowing = true}));
  // His agent stays off while the larvae flee and the earthworm rises, and comes back on just
  // before the save.
  Boy()->agent->SetEnabled(false);
  for (const Ref<mono_3_04B_larva>& larva : larvaeGroup1) {
    if (larva) larva->StartFollowing();
  }
  co_await Seconds(6);

  Shake(kShake, 2);
  co_await Seconds(3);

  earthworm->StartComesAnimation();
  Shake(kShake, earthworm->animations->DurationToAnimationEnd());
  co_await Seconds(2);

  Run(Pan(camera, {-9.5f, 0}, 2.5f, {.stopAudioListenerFollowing = true}));
  co_await Seconds(2.5f);

  Boy()->agent->SetEnabled(true);
  // Set before the save, so that the checkpoint already holds it.
  started = true;
  Globals::SaveGame("AfterStartSequence");
}

// The random delay of up to a second keeps the group from twitching in unison. The larva is tested
// after the delay because it may be gone by then.
Sequence scene_3_04B_Main::LarvaTwitchSequenceCoroutine(Ref<mono_3_04B_larva> larva) {
  co_await RandomSeconds(0, 1);
  if (!larva || !larva->animations) co_return;
  larva->animations->SetTimeScale(Random::Range(0.5f, 0.8f));
  constexpr const char* kTwitches[] = {"idle_sting", "idle_twitch", "idle_mouth"};
  larva->animations->Loop(kTwitches[Random::Index(3)]);
  co_await NextFrame();
}

// The mine goes off in its eye: it writhes as blasts burst along its body, and bursts itself.
Sequence scene_3_04B_Main::FinalPressedSequenceCoroutine() {
  StartAudioListenerFollowingCamera();
  const Ref<npc_3_04B_Earthworm> worm = Npc<npc_3_04B_Earthworm>("Earthworm");
  MoveCamera(Helper("EarthwormCameraHelper")->Position(), 0.01f, {.ease = Ease::easeInOutSine});
  co_await Seconds(2);

  worm->animations->Loop("hurt");
  helpersTab.fill(false);
  for (int attempt = 0; attempt < kBlastAttempts; ++attempt) {
    // Places are numbered 1 to 11 while helpersTab counts from 0, so ExplosionsHelper11 is tracked
    // in slot 10.
    const int a = 1 + Random::Index(static_cast<int>(helpersTab.size()));
    if (helpersTab[a - 1]) {
      co_await NextFrame();
      continue;
    }
    const Ref<PooledSplash> blast =
        explosionsParticlesManager->StartParticle(Helper("ExplosionsHelper" + std::to_string(a))->Position());
    if (blast) Run(WaitForParticle(a, blast));
    co_await RandomSeconds(0.1f, 0.2f);
    co_await NextFrame();
  }

  // The mine goes off in its eye.
  item_3_04B_Mine::mineExplode->LookForSkeletonAnimation();
  item_3_04B_Mine::mineExplode->meshRenderer->SetEnabled(true);
  item_3_04B_Mine::mineExplode->Once("ka-boom");
  MineRenderer(*this)->SetEnabled(false);
  SinkFloatingLarvae();
  worm->animations->SetStartPose();
  worm->animations->Once("explode");
  Run(SpawnLarvaeAfterDeathSequenceCoroutine());
  // Stops a tenth of a second short of the end, so that the dead loop takes over before the clip
  // runs out.
  co_await Seconds(worm->animations->DurationToAnimationEnd() - 0.1f);

  worm->animations->Loop("dead_loop");
  worm->Disable();
  worm->dead = true;
  Item("Barrels")->Disable();
  Item("Exit")->Enable();
  // Back to following him alone, without the sideways look that the mine's hit left: on a narrow screen that look
  // would keep the way out off the left edge for good.
  returnCameraPosition = cameraMovement->cameraStartPosition + cameraMovement->cameraOffsetFollowing;
  ReturnMoveCamera(kCameraBack, Ease::easeInOutSine);
  co_await Seconds(kCameraBack);

  co_await BoyPlays("laugh");
  BoyRests();
  StopAudioListenerFollowingCamera();
  Globals::SetAchievement("ACHIEVEMENT_2_EARTHWORM");
  Globals::SaveGame("KilledEearthworm");
}

// Holds the place while its splash is in use, so that the finale doesn't put two blasts on the
// same spot at once.
Sequence scene_3_04B_Main::WaitForParticle(int idx, Ref<PooledSplash> particle) {
  helpersTab[idx - 1] = true;
  while (particle && particle->IsInUse()) co_await NextFrame();
  helpersTab[idx - 1] = false;
}

void scene_3_04B_Main::SinkFloatingLarvae() {
  for (const Ref<mono_3_04B_larva>& larva : World::All<mono_3_04B_larva>()) {
    if (larva->animations) {
      larva->animations->SetTimeScale(0.05f);
      larva->animations->Once("electrocute_death");
    }
    // Not every larva has a body, so one is added where needed. The small random gravity makes
    // them sink at different speeds.
    const Ref<Body2D> body = larva->object->FindOrAdd<Body2D>();
    body->gravityScale = Random::Range(0.01f, 0.06f);
    // OnFrame sets the position outright from basePosition, which would hold the larva up against
    // gravity.
    larva->SetEnabled(false);
  }
}

Sequence scene_3_04B_Main::SpawnLarvaeAfterDeathSequenceCoroutine() {
  co_await Seconds(0.1f);
  const Ref<npc_3_04B_Earthworm> worm = earthworm;
  const Vec3 at = worm->helpers["SpawnLarvaeAfterDeathHelper"]->Position();
  // One call for each place in the pool, which is an upper limit: a call that finds no dead and
  // hidden larva does nothing.
  for (std::size_t i = 0; i < npc_3_04B_Earthworm::larvaePool.size(); ++i) worm->CreateLarvaFromExploxion(at);
}

// The fight was over when the checkpoint was taken: the earthworm lies dead, and its larvae are loose.
Sequence scene_3_04B_Main::RestoreGameSequenceCoroutine() {
  // Repeats only the lasting results of the finale, at speed: no blasts along the body, no camera
  // move, no laugh, achievement or save.
  const Ref<npc_3_04B_Earthworm> worm = earthworm;
  Item("Mine")->HideAndDisable();
  MineRenderer(*this)->SetEnabled(false);
  SinkFloatingLarvae();
  worm->SpeedUpAnimation();
  worm->animations->Once("explode");
  Run(SpawnLarvaeAfterDeathSequenceCoroutine());
  co_await Seconds(worm->animations->DurationToAnimationEnd() - 0.1f);

  worm->animations->SetTimeScale(0.5f);
  worm->animations->Loop("dead_loop");
  worm->Disable();
  worm->dead = true;
  Item("Barrels")->Disable();
  Item("Mine")->HideAndDisable();
  Item("Exit")->Enable();
  co_await NextFrame();
}

DESCRIBE(scene_3_04B_Main, SubGameScene) {
  // The first keeps the opening's result; the second makes OnDeserialized run the restoring
  // sequence.
  STORED(started);
  STORED(shouldRestoreLarvaFromExplosion);
}

void mono_3_04B_larva::OnStart() {
  // The centre of the floating, in local coordinates like the position that OnFrame writes.
  basePosition = object->LocalPosition();
  animations = object->Find<AnimationsFramework>();
  if (!animations) animations = object->FindAbove<AnimationsFramework>();
  agent = object->Find<SteeringAgent>();
  if (agent) {
    agent->maxSpeed = Random::Range(3, 4.6f);
    agent->mass = Random::Range(0.5f, 50);
    agent->rotationSpeed = Random::Range(90, 150);
  }
  Run(IdleAnimationsSequenceCoroutine());

  // A helper of its own decides where it flees. Otherwise the nearer range helper does: at
  // distances 5 and 3 it takes LarvaeRunAwayHelper2, and at equal distances LarvaeRunAwayHelper1.
  if (const Ref<Object> helper = object->FindChild("Helper")) {
    runAwayPosition = helper->Position();
  } else {
    const Ref<SubGameScene> main = GameSceneManager::mainScene;
    const Vec3 at = object->Position();
    const float d1 = Globals::Vector3DistanceXY(at, main->Helper("LarvaeRangeHelper1")->Position());
    const float d2 = Globals::Vector3DistanceXY(at, main->Helper("LarvaeRangeHelper2")->Position());
    runAwayPosition = main->Helper(d2 < d1 ? "LarvaeRunAwayHelper2" : "LarvaeRunAwayHelper1")->Position();
  }

  // Only a larva at a scale of exactly 1 gets a random size and grey; one that was given another
  // size in the level keeps its looks.
  if (object->LocalScale().x == 1 && animations && animations->skeletonAnimation) {
    object->SetLocalScale(Vec2(Random::Range(0.8f, 1.2f)));
    const float grey = Random::Range(0.6f, 0.9f);
    Color& color = animations->skeletonAnimation->color;
    color.r = color.g = color.b = grey;
  }
}

Sequence mono_3_04B_larva::IdleAnimationsSequenceCoroutine() {
  while (true) {
    // Waits until nothing plays, so it doesn't cut into an animation that another sequence
    // started. Seven picks in ten give the plain idle.
    if (animations && animations->Playing().empty()) {
      const int k = Random::Index(10);
      animations->Once(k == 0 ? "idle_mouth" : k == 1 ? "idle_sting" : k == 2 ? "idle_twitch" : "idle");
      animations->SetTimeScale(Random::Range(0.4f, 0.6f));
      co_await Seconds(animations->DurationToAnimationEnd());
    }
    co_await RandomSeconds(0, 1);
  }
}

void mono_3_04B_larva::OnFrame() {
  if (followingInProgress) return;
  // The offset is worked out anew from the base each frame, so errors don't add up. The base x
  // shifts the phase, which puts neighbours out of step: at x 0.8 and time 0 both sines are
  // sin(1), about 0.84, giving an offset of 0.084.
  time += Time::Delta();
  floatingOffset = {floatingDistance * std::sin(time + basePosition.x / 0.8f),
                    floatingDistance * std::sin(basePosition.x / 0.8f + 1.3f * time), 0};
  object->SetLocalPosition(basePosition + floatingOffset);
}

void mono_3_04B_larva::StartFollowing() { Run(BackFollowSequenceCoroutine()); }

Sequence mono_3_04B_larva::BackFollowSequenceCoroutine() {
  if (agent) {
    agent->SetEnabled(true);
    // The destination is flat, so the agent is given the larva's present depth to stay at.
    agent->depth = object->Position().z;
  }
  if (!agent || followingInProgress) co_return;
  Run(StartFollowAnimationsSequenceCoroutine());
  // Set before the random delay: it stops the floating at once, and a second call ends at the test
  // above.
  followingInProgress = true;
  co_await RandomSeconds(0, 0.3f);

  agent->SetDestination(runAwayPosition);
  while (true) {
    co_await NextFrame();
    // Coming to a halt counts as arriving, so a larva that gets stuck also vanishes. The frame
    // waited first lets the agent pick up speed before it is tested.
    if (agent->Speed() == 0 ||
        Globals::Vector3DistanceXY(object->Position(), Vec3(runAwayPosition, 0)) <= 2 * agent->stoppingDistance) {
      object->Destroy();
      co_return;
    }
  }
}

Sequence mono_3_04B_larva::StartFollowAnimationsSequenceCoroutine() {
  prepareAnimInprogress = true;
  if (animations) {
    co_await animations->Play("prepare");
    animations->Loop("chase2");
  }
  prepareAnimInprogress = false;
}

REGISTER(mono_3_04B_larva, Component);

// Starts from the rotation set in the level. At the default 0.1 a second, it turns 6 degrees a
// minute.
void mono_3_04B_PianoRotating::OnStart() { rotate = object->LocalRotation(); }

void mono_3_04B_PianoRotating::OnFrame() {
  rotate += rotationSpeed * Time::Delta();
  object->SetLocalRotation(rotate);
}

DESCRIBE(mono_3_04B_PianoRotating, Component) { FIELD(rotationSpeed); }

void mono_3_04B_SwimmingThingLive::OnCreate() { animations = object->Find<AnimationsFramework>(); }

void mono_3_04B_SwimmingThingLive::OnStart() {
  if (animations) animations->Loop("idle");
}

void mono_3_04B_SwimmingThingLive::OnFrame() {
  if (!animations || !Boy()) return;
  const bool away = Distance(Boy()->object, object) > 4;
  // The flag lets Loop be called only when he crosses the distance, since calling it each frame
  // would keep starting the animation over. A distance of exactly 4 counts as near.
  if (away && !liveAnimationPlaying) {
    animations->Loop(liveAnimationName);
    liveAnimationPlaying = true;
  } else if (!away && liveAnimationPlaying) {
    animations->Loop("idle");
    liveAnimationPlaying = false;
  }
}

DESCRIBE(mono_3_04B_SwimmingThingLive, Component) { FIELD(liveAnimationName); }
