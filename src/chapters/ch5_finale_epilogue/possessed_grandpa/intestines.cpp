/*
 * Runs the gas trip and the nuisances near it: drifting puffs, the small intestine that lets them
 * out, the large one whose goo dirties the head, and hair that reacts to touch. An endless loop on
 * the small intestine asks two managers for puffs, which they take from their pools. The
 * intestine's state gates that loop. While it is Disconnected, lingering in the cloud chokes the
 * head; a tap connects it and plays the closing scene, which ends the gas, drops the moths and
 * calls the boss room. A restore rebuilds this outcome from the stored flag clicked.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"

#include <numbers>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "engine/render/renderer.h"
#include "presentation/effects/pool.h"

namespace {

constexpr char kGasParticle[] = "Prefabs/5_05B_PossessedGrandpa/GasParticle";
constexpr char kCloud[] = "skel_5_05B_A_cloud";
constexpr char kFarter[] = "Mesh/skel_5_05B_A_farter";
constexpr char kMoths[] = "Moths";
constexpr char kDung[] = "Blocker3_Shit";
constexpr char kIntestineHint[] = "image_5_05B_hint04a_intestine";
constexpr char kDungHint[] = "image_5_05B_hint04_shit";

// A point lets out a puff at most this often.
constexpr float kPointCoolDown = 3.2f;
// The pause between two rounds of the emission loop, much shorter than a point's cool-down, so
// many rounds let out nothing.
constexpr float kEmitLeast = 0.1f;
constexpr float kEmitMost = 0.5f;
// A puff lives this long, drifting right and widening as it goes.
constexpr float kPuffLeast = 4;
constexpr float kPuffMost = 8;
// Units per second: a puff drifting at 0.2 for 8 seconds ends 1.6 to the right of its point.
constexpr float kDriftLeast = 0.05f;
constexpr float kDriftMost = 0.2f;
constexpr float kWidening = 0.02f;
// Divides the life of a puff told to end: one halfway through a life of 6 seconds has 1 second
// left instead of 3.
constexpr float kEndModeHaste = 3;

// The cloud reaches this far above and below its left edge; a breath lasts this long in it.
constexpr float kCloudHeight = 2;
constexpr float kBreath = 2;

// The closing scene of the gas.
constexpr float kTorchesOut = 2.4f;
constexpr float kUseEndsEarly = 0.5f;
constexpr float kToMothsSeconds = 3.5f;
constexpr float kWatchMoths = 4.5f;
constexpr float kMothsFall = 3;
constexpr float kListenerHome = 2;
constexpr float kToGasSeconds = 2;
constexpr float kAfterFarter = 2;
constexpr float kTorchOut = 0.6f;
constexpr float kQuake = 0.1f;
constexpr float kQuakeSeconds = 5;
constexpr float kQuakeWait = 4;
constexpr int kGasTorch = 1;

// The goo stains a head this near its point.
constexpr float kStainReach = 1.5f;
// The dirt level also names the animation. It takes seven steps, a little over 28 units of
// rolling, to get from 7 to 0, or about 9.3 units right of the intestine.
constexpr int kFreshDirt = 7;
// Rolled this far, the dung wears down by one step; right of the intestine it counts three times over.
constexpr float kDirtStep = 4;
constexpr float kRightWear = 3;
// Smaller moves in a frame, as a head lying still wobbles, do not count.
constexpr float kLeastMove = 0.1f;
constexpr float kGooEvery = 10;

constexpr float kHairReach = 2;

// The skeleton is looked up first because the renderer is read from the same component straight
// after.
Ref<Renderer> MeshOf(Ref<AnimationsFramework> animations) {
  animations->LookForSkeletonAnimation();
  return animations->meshRenderer;
}

Ref<npc_5_05B_A_Moths> MothsOf(const AItem& item) { return item.scene->Npc<npc_5_05B_A_Moths>(kMoths); }

}  // namespace

void mono_5_05B_A_GasParticle::OnCreate() {
  animations = object->Child(kCloud)->Get<AnimationsFramework>();
  mesh = MeshOf(animations);
  // The renderer doubles as the pool's mark: switched off, the puff is free to be handed out.
  mesh->SetEnabled(false);
}

void mono_5_05B_A_GasParticle::StartParticle(Ref<Object> point) {
  // The handle is kept so that StopMiniBubble can cut the flight short.
  coroutine = Run(GasParticleSequenceCoroutine(point));
}

void mono_5_05B_A_GasParticle::StopMiniBubble() {
  coroutine.Stop();
  mesh->SetEnabled(false);
}

// A puff whose mesh has not been set yet counts as free.
bool mono_5_05B_A_GasParticle::IsInUse() const { return mesh && mesh->IsEnabled(); }

Sequence mono_5_05B_A_GasParticle::GasParticleSequenceCoroutine(Ref<Object> point) {
  mesh->SetEnabled(true);
  animations->SetStartPose();
  animations->Loop("idle");
  float progress = 0;
  // Size and place are copied from the point once, so a small point gives small puffs, and a puff
  // in the air does not follow its point.
  Vec3 scale = point->LocalScale();
  const Vec3 start = point->Position();
  Vec3 offset{};
  object->SetPosition(start);
  object->SetLocalScale(scale);
  const float life = Random::Range(kPuffLeast, kPuffMost);
  const float drift = Random::Range(kDriftLeast, kDriftMost);
  while (progress < 1) {
    // The mode is read anew each frame, so a puff already in flight speeds up as soon as it is
    // told to end.
    Globals::IncrementProgress(progress, endParticleMode ? life / kEndModeHaste : life);
    offset.x += drift * Time::Delta();
    object->SetPosition(start + offset);
    scale.x += kWidening * Time::Delta();
    object->SetLocalScale(scale);
    // Half a sine wave: clear at the start, fully opaque at progress 0.5 and clear again at 1, so
    // the puff neither pops in nor out.
    animations->SetAlpha(std::sin(progress * std::numbers::pi_v<float>));
    co_await NextFrame();
  }
  co_await animations->ToEnd();
  animations->SetStartPose();
  // Comes last because it gives the puff back to the pool; until then no other point can take it.
  mesh->SetEnabled(false);
}

void mono_5_05B_A_GasParticlesManager::OnCreate() {
  // Only the first point is searched for in the whole world; the rest must be its siblings,
  // numbered without a gap. With 1, 2 and 4 present, the search stops at 3 and two points are
  // used.
  if (const Ref<Object> first = World::Find(baseHelperName + "1")) {
    helpers.push_back(first);
    const Ref<Object> parent = first->Parent();
    for (int n = 2; parent; ++n) {
      const Ref<Object> next = parent->FindChild(baseHelperName + std::to_string(n));
      if (!next) break;
      helpers.push_back(next);
    }
  } else {
    // The list then stays empty, and StartGasParticle returns before it draws a point.
    Log::Error("mono_5_05B_A_GasParticlesManager Error: no emission point '{}1'", baseHelperName);
  }
  // Runs parallel to helpers, one cool-down per point, all ready at once.
  helpersTime.assign(helpers.size(), 0);
  gasParticles = FillPool<mono_5_05B_A_GasParticle>(object, kGasParticle, kPoolSize);
}

void mono_5_05B_A_GasParticlesManager::OnFrame() {
  // The values run on below zero, which does no harm, as only those above zero hold a point back.
  for (float& coolDown : helpersTime) coolDown -= Time::Delta();
}

// Puffs in the air are told to finish rather than switched off, and StartGasParticle refuses new
// ones until the manager is started again.
void mono_5_05B_A_GasParticlesManager::EndGasParticleManager() {
  for (const Ref<mono_5_05B_A_GasParticle>& puff : gasParticles) {
    if (puff->IsInUse()) puff->EndParticle();
  }
  started = false;
}

Ref<mono_5_05B_A_GasParticle> mono_5_05B_A_GasParticlesManager::GetGasParticle() const {
  return FirstFree(gasParticles);
}

void mono_5_05B_A_GasParticlesManager::ResetHelperTime(int i) { helpersTime[i] = kPointCoolDown; }

void mono_5_05B_A_GasParticlesManager::StartGasParticle() {
  if (!started || helpers.empty()) return;
  // Fetching a puff does not claim it. It counts as used only once its flight switches the mesh
  // on, so the returns below leave it free.
  const Ref<mono_5_05B_A_GasParticle> puff = GetGasParticle();
  if (!puff) return;
  const int point = Random::Index(static_cast<int>(helpers.size()));
  // No other point is tried when the one drawn is still cooling down; the round simply passes.
  // With a single point, puffs come at least 3.2 seconds apart.
  if (helpersTime[point] > 0) return;
  ResetHelperTime(point);
  puff->StartParticle(helpers[point]);
}

void item_5_05B_A_IntestineSmall::AwakeItem() {
  gasManager = object->Child("GasParticlesManager")->Get<mono_5_05B_A_GasParticlesManager>();
  gasSmallManager = object->Child("GasSmallParticlesManager")->Get<mono_5_05B_A_GasParticlesManager>();
}

void item_5_05B_A_IntestineSmall::RegisterItem() {
  // The animation's event is answered with nothing, since the puffs come from the emission loop.
  animations->AddEventCallback("spawn_cloud", this, [] {});
  // Both managers stay silent from here until the tour or a restore of the subroom starts them.
  gasManager->EndGasParticleManager();
  gasSmallManager->EndGasParticleManager();
  animations->Loop("idle_mix", 2);
  animations->Loop("top_idle", 1);
  ChangeState(State::Disconnected);
  onTarget.Add(this, &item_5_05B_A_IntestineSmall::OnTarget);
  onLogic.Add(this, &item_5_05B_A_IntestineSmall::OnLogic);
}

Ref<AnimationsFramework> item_5_05B_A_IntestineSmall::Farter() const {
  return object->Child(kFarter)->Get<AnimationsFramework>();
}

void item_5_05B_A_IntestineSmall::OnTarget() {
  // Stored with the checkpoint, and the one thing that OnDeserialized goes by to rebuild the
  // connected intestine.
  clicked = true;
  ChangeState(State::Connected);
}

void item_5_05B_A_IntestineSmall::Disconnected_Enter() { Run(EmissionSequenceCoroutine()); }

// Started once and never ended by a change of state; instead each round looks at the state afresh.
Sequence item_5_05B_A_IntestineSmall::EmissionSequenceCoroutine() {
  while (true) {
    // In ConnectedRemoveSmallGas this test lets the call through again. What keeps the larger gas
    // off then is that its manager has been ended, so that must happen before the state is
    // reached.
    if (!IsIn(State::Connected, State::ConnectedRemoveMothsGas)) gasManager->StartGasParticle();
    if (!IsIn(State::ConnectedRemoveSmallGas)) gasSmallManager->StartGasParticle();
    co_await RandomSeconds(kEmitLeast, kEmitMost);
  }
}

bool item_5_05B_A_IntestineSmall::InCloud() const {
  // The two helpers are looked up at the first call and kept, hence the casts in a const method.
  if (!killingAreaHelperLeft) {
    const_cast<item_5_05B_A_IntestineSmall*>(this)->killingAreaHelperLeft = helpers["KillingAreaHelperLeft"];
    const_cast<item_5_05B_A_IntestineSmall*>(this)->killingAreaHelperRight = helpers["KillingAreaHelperRight"];
  }
  const Vec3 head = Boy()->object->Position();
  const Vec3 left = killingAreaHelperLeft->Position();
  // The borders themselves are outside. With the left helper at height 5, a head at 6.5 is in the
  // cloud and one at 7 is not; the right helper gives only its x.
  return left.x < head.x && head.x < killingAreaHelperRight->Position().x && std::abs(head.y - left.y) < kCloudHeight;
}

void item_5_05B_A_IntestineSmall::OnLogic() {
  // Keeps a second choking from starting over the first. It is not lifted after a death, so the
  // game over is started once.
  if (gasKillingInProgress) return;
  if (IsIn(State::Disconnected) && InCloud()) Run(ChokingSequenceCoroutine());
}

// He holds his breath as long as he stays in the cloud; two seconds of it choke him.
Sequence item_5_05B_A_IntestineSmall::ChokingSequenceCoroutine() {
  gasKillingInProgress = true;
  const Ref<Glimkin> head = Boy();
  head->ShownAnimations()->Loop("hold_breath");
  // A fresh breath for each stay: leaving after 1.9 seconds and coming back gives the full 2
  // again.
  float breath = kBreath;
  while (breath > 0) {
    co_await NextFrame();
    breath -= Time::Delta();
    if (!InCloud()) {
      gasKillingInProgress = false;
      head->ShownAnimations()->SetStartPose();
      co_return;
    }
  }
  head->StopMove();
  CursorManager::SetShowCursor(false);
  head->ShownAnimations()->Once("death_choke");
  RunLocked(head->StartGameOverSequenceCoroutine());
}

// Run apart from the state's own step, because the scene moves the state on twice while it plays.
void item_5_05B_A_IntestineSmall::Connected_Enter() { Run(ConnectingSequenceCoroutine()); }

// Joined up, the intestine stops; the camera watches its last gas kill the moths, and the trip ends.
Sequence item_5_05B_A_IntestineSmall::ConnectingSequenceCoroutine() {
  // Comes first, so that no second tap can start the scene again.
  Disable();
  // Held until the boss room takes him back.
  CursorManager::SetShowCursor(false);
  const Ref<Glimkin> head = Boy();
  Hints()->ForgetDream2(kIntestineHint);
  // Set before the animation is started, as "intestine_use" is what raises the event on the head.
  SetBoyEvent("intestine_start", this, &item_5_05B_A_IntestineSmall::IntestineStartEvent);
  head->object->SetLocalRotation(0);
  head->ShownAnimations()->Once("intestine_use");
  mono_5_05B_A_Torch::PrepareToExitFromInside(kTorchesOut);
  co_await head->ShownAnimations()->ToEnd({.endEarly = kUseEndsEarly});

  scene->MoveCamera(scene->Helper("CameraViewMothsHelper")->Position(), kToMothsSeconds, {.ease = Ease::linear});
  // The camera needs 3.5 of these 4.5 seconds to arrive, which leaves one second to look at the
  // moths in the gas.
  co_await Seconds(kWatchMoths);
  gasManager->EndGasParticleManager();
  ChangeState(State::ConnectedRemoveMothsGas);
  co_await Seconds(1);
  MothsOf(*this)->ChangeState(npc_5_05B_A_Moths::State::FallingDead);
  co_await Seconds(kMothsFall);

  // Not waited for, so the sound moves home while the camera travels to the gas.
  Run(Globals::ChangeLocalPositionToZero(Globals::musicObject, kListenerHome));
  scene->MoveCamera(scene->Helper("CameraViewGasHelper")->Position(), kToGasSeconds,
                    {.ease = Ease::easeInOutSine, .forceMove = true});
  co_await Seconds(1);
  // The small manager is not ended here. The state alone stops new puffs, and those in the air
  // live out their time.
  ChangeState(State::ConnectedRemoveSmallGas);
  co_await Seconds(1);
  co_await Farter()->Play("off");
  co_await Seconds(kAfterFarter);
  Subroom<scene_5_05B_A_Inside>()->torches[kGasTorch]->StopTorch(kTorchOut);
  co_await Seconds(2);
  // The shaking outlasts the wait of 4 seconds, so the room still quakes when the trip ends.
  scene->cameraThrilling->StartThrill(kQuake, kQuakeSeconds);
  co_await Seconds(kQuakeWait);
  MainRoom<scene_5_05B_Main>()->ReturnFromInside();
  // The dung is put in place only after the return has been under way for two seconds. If the
  // earwax already stands, enabling the dung brings up the meat as well.
  co_await Seconds(2);
  scene->Item<item_5_05B_A_Blocker3_Shit>(kDung)->ChangeState(item_5_05B_A_Blocker3_Shit::State::Enabled);
}

void item_5_05B_A_IntestineSmall::IntestineStartEvent() { Run(ConnectAnimationSequenceCoroutine()); }

Sequence item_5_05B_A_IntestineSmall::ConnectAnimationSequenceCoroutine() {
  // The camera must stop following the head, or it would be drawn back from the moths and the gas.
  scene->cameraFollowingX->DisableFollowing();
  scene->cameraFollowingY->DisableFollowing();
  MothsOf(*this)->ChangeState(npc_5_05B_A_Moths::State::WaitForDeath);
  // Takes the place of "top_idle" on track 1, while "idle_mix" goes on beneath it on track 2.
  co_await animations->Play("connect_start", {.track = 1});
  animations->Loop("connect_loop", 1);
}

void item_5_05B_A_IntestineSmall::OnDeserialized() {
  if (clicked) {
    RunRestoring(this, RestoreSequenceCoroutine());
  } else {
    // The moths' attack takes it away from the taps while it runs; a checkpoint never finds the attack going on.
    Enable();
  }
}

// Joined before the checkpoint: no gas, the farter shut, the moths dead on the ground and the dung in its place.
Sequence item_5_05B_A_IntestineSmall::RestoreSequenceCoroutine() {
  // Paired with SlowDownAnimation at the end; between the two, the connecting animation that is
  // waited for runs by quickly.
  SpeedUpAnimation();
  Disable();
  co_await animations->Play("connect_start", {.track = 1});
  co_await NextFrame();
  animations->Loop("connect_loop", 1);
  Farter()->Once("off");
  // The subroom's own restore can start both managers whether or not the intestine was joined, so
  // both are ended here.
  gasManager->EndGasParticleManager();
  const Ref<npc_5_05B_A_Moths> moths = MothsOf(*this);
  // The fall is entered first, and RestoreDeadMoths then settles the moths as they were left.
  moths->ChangeState(npc_5_05B_A_Moths::State::FallingDead);
  moths->RestoreDeadMoths();
  ChangeState(State::ConnectedRemoveSmallGas);
  gasSmallManager->EndGasParticleManager();
  scene->Item<item_5_05B_A_Blocker3_Shit>(kDung)->ChangeState(item_5_05B_A_Blocker3_Shit::State::Enabled);
  SlowDownAnimation();
}

void mono_5_05B_A_IntestineLarge::OnCreate() {
  animations = object->Get<AnimationsFramework>();
  collisionHelper = object->Child("Helpers/CollisionHelper");
}

void mono_5_05B_A_IntestineLarge::OnStart() {
  // These events bound the stretch of "hole_goo" in which the goo can stain; outside it OnFrame
  // does nothing.
  animations->AddEventCallback("stain_start", this, [this] { stainInProgress = true; });
  animations->AddEventCallback("stain_end", this, [this] { stainInProgress = false; });
  Run(IdleSequenceCoroutine());
}

Sequence mono_5_05B_A_IntestineLarge::IdleSequenceCoroutine() {
  animations->Loop("idle_mix", 1);
  while (true) {
    animations->Loop("hole_idle", 2);
    co_await Seconds(kGooEvery);
    // In a dream the goo is skipped, and the next chance comes after another full 10 seconds.
    if (!Hints()->IsDreaming()) co_await animations->Play("hole_goo", {.track = 2});
  }
}

void mono_5_05B_A_IntestineLarge::OnFrame() {
  if (!stainInProgress || Hints()->IsDreaming()) return;
  const Ref<mono_5_05B_A_GlimkinDirty> dirt = Boy()->object->Find<mono_5_05B_A_GlimkinDirty>();
  // Started on every frame that the goo is out and the head is near. DirtySequenceCoroutine allows
  // for that: repeated runs only set the dirt back to its worst.
  if (dirt && Distance(Boy()->object, collisionHelper) < kStainReach) dirt->Run(dirt->DirtySequenceCoroutine());
}

void mono_5_05B_A_GlimkinDirty::OnCreate() {
  intestineLarge = World::Get("IntestineLarge")->Get<mono_5_05B_A_IntestineLarge>();
}

void mono_5_05B_A_GlimkinDirty::StartDirtGlimkin() { Run(DirtySequenceCoroutine()); }

void mono_5_05B_A_GlimkinDirty::PlayAnimation() {
  const Ref<AnimationsFramework> head = object->Get<Glimkin>()->ShownAnimations();
  head->SetStartPose();
  // The name is built for one digit: level 7 gives "shit_07", so a level of 10 or more would not
  // fit the pattern.
  head->Once("shit_0" + std::to_string(dirtyLevel));
}

// Stained, he stops; then each stretch rolled wears the dung down by a step, until he is clean or dreams.
Sequence mono_5_05B_A_GlimkinDirty::DirtySequenceCoroutine() {
  Hints()->ForgetDream2(kDungHint);
  // Both are reset before the test below, so a new stain also sets back the loop that is already
  // running, and this run can then end. That way only one loop counts the distance.
  dirtyLevel = kFreshDirt;
  distance = 0;
  if (dirtInProgress) {
    PlayAnimation();
    co_return;
  }
  dirtInProgress = true;
  previousX_ = object->Position().x;
  object->Get<Glimkin>()->StopMove();
  object->SetLocalRotation(0);
  PlayAnimation();
  while (true) {
    // Only sideways movement wears the dung down; a fall straight down counts for nothing.
    const float x = object->Position().x;
    const float moved = std::abs(previousX_ - x);
    // The limit scales with the frame: in one of 0.02 seconds, a move of 0.002 or less is ignored.
    if (moved > Time::Delta() * kLeastMove) {
      // Right of the intestine, a roll of 1.5 units counts as 4.5 and already takes off a step; to
      // its left it takes more than 4. What goes over the step is dropped, not carried on.
      distance += x > intestineLarge->object->Position().x ? moved * kRightWear : moved;
      if (distance > kDirtStep) {
        distance = 0;
        --dirtyLevel;
        PlayAnimation();
      }
    }
    previousX_ = x;
    // Cleared on the way out, so that the goo can start a new loop after the dream.
    if (Hints()->IsDreaming()) {
      dirtInProgress = false;
      co_return;
    }
    co_await NextFrame();
    // Tested after the frame, so at level 0 "shit_00" has already been started when the loop ends.
    if (dirtyLevel < 1) {
      dirtInProgress = false;
      co_return;
    }
  }
}

void mono_5_05B_A_Hair::OnCreate() { animations = object->Get<AnimationsFramework>(); }

void mono_5_05B_A_Hair::OnStart() { animations->Once("idle"); }

void mono_5_05B_A_Hair::OnFrame() {
  inHair = Distance(Boy()->object, object) < kHairReach;
  // Only the step into reach plays the touch; a head that stays there does not set it off again.
  if (inHair && !inHairOld) {
    // Falls back to the idle once nothing is playing, which also repeats the idle, as it is played
    // once at a time.
    animations->Once("touch_loop");
  } else if (animations->Playing().empty()) {
    animations->Once("idle");
  }
  // Must stay last, since the test above compares this frame with the one before.
  inHairOld = inHair;
}

REGISTER(mono_5_05B_A_GasParticle, Component);
DESCRIBE(mono_5_05B_A_GasParticlesManager, Component) { FIELD(baseHelperName); }
DESCRIBE(item_5_05B_A_IntestineSmall, AItem) {
  STORED(clicked);
  STATES(Disconnected, Connected, ConnectedRemoveMothsGas, ConnectedRemoveSmallGas);
}
REGISTER(mono_5_05B_A_IntestineLarge, Component);
DESCRIBE(mono_5_05B_A_GlimkinDirty, Component) { FIELD(dirtInProgress); }
REGISTER(mono_5_05B_A_Hair, Component);
