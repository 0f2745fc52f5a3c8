/*
 * Runs the lungs inside the body: the blows that catch the head, and the scene in which he plugs
 * the hole and burns them out. Animation events of the large lung switch the two pipes, while the
 * small lung breathes on a timer of its own and switches itself. Each blower checks every frame
 * whether the head is near while it blows, and then starts its wind sequence, which keeps reading
 * the blower's turnOn to learn whether the blow has ended. The small lung and the left pipe share
 * one such sequence, and the right pipe has a deadly one. Plugging the hole disables both lungs
 * and leads back outside.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/lungs.h"

#include <cmath>
#include <optional>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/bubbles.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/tongue.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "core/player/head_hit_observer.h"
#include "engine/physics/physics.h"

namespace {

using HoleState = item_5_05B_A_LungHole::State;
using LungState = item_5_05B_A_LungLarge::State;
using SmallState = mono_5_05_A_LungSmall::State;

constexpr char kLungSmallHint[] = "image_5_05B_hint02_lung";
constexpr char kLungPipeLeftHint[] = "image_5_05B_hint03_kidney";

// How near the head must come for each to catch it.
constexpr float kSmallLungReach = 1;
constexpr float kLeftPipeReach = 0.5f;
constexpr float kRightPipeReach = 0.7f;
// Held in the air, before the blow that he chooses.
constexpr float kWindZ = -3;
constexpr float kLift = 1.5f;
constexpr float kThrow = 1;
constexpr float kHoverAmplitude = 0.2f;
constexpr float kHoverPace = 0.1f;
constexpr float kHoverTurn = 30;
constexpr float kStick = 0.5f;
// The spike: the flight, and how far into it he is past saving.
constexpr float kSpikeFlight = 1;
constexpr float kSpiked = 0.9f;
// The flames of the plugged hole, each a little brighter.
constexpr int kFlameSteps = 4;
constexpr float kFlameStepGap = 1.5f;
constexpr float kFlameStepGrowth = 0.1f;
constexpr float kExitSwell = 1.5f;
// The small lung breathes out every this many seconds.
constexpr float kSmallLungRest = 6;

Ref<Body2D> HisBody() { return Boy()->object->Find<Body2D>(); }

// While the wind has him, his rolling makes no sound.
void Hush() { Boy()->MoveSystem()->StopMoveSound(); }

// Climbs two levels from an item and goes down into its neighbour "Mono", so it holds only for
// items nested at that depth.
Ref<Object> MonoOf(Ref<Object> item) { return item->Parent()->Parent()->Child("Mono"); }

Ref<AnimationsFramework> BlowStream(Ref<Object> behaviour, std::string_view name) {
  return behaviour->Child("Mesh")->Child(name)->Get<AnimationsFramework>();
}

void ShowBlowStream(Ref<AnimationsFramework> stream, bool on) {
  stream->LookForSkeletonAnimation();
  // The renderer may be missing and is then skipped, but the loop is changed either way.
  if (stream->meshRenderer) stream->meshRenderer->SetEnabled(on);
  stream->Loop(on ? "start" : "stop");
}

// A pipe's own flesh, the first of its rigs, swells on a track above its quiver.
void GatherBreath(Ref<Object> pipe) { pipe->Get<AnimationsFramework>()->Once("gather", 1); }

void HideBlowStream(Ref<AnimationsFramework> stream) {
  stream->LookForSkeletonAnimation();
  if (stream->meshRenderer) stream->meshRenderer->SetEnabled(false);
}

// What the small lung and the left pipe have in common: where their wind takes him.
struct WindSpot {
  // Points at the blower's own field, as does inWind, so the running sequence sees a blow end in
  // mid-air. The blower has to outlive the sequence.
  bool* turnOn;
  bool* inWind;
  Ref<Object> up, left, right;
  const char* leftHint;
  // The small lung stops him as it catches him, and he thuds where it throws him.
  bool smallLung;
};

// He is lifted over the spot and hovers there while it blows, until the player points to a side: then he is thrown
// there. A blow that stops first lets him fall where he is.
Sequence LiftHoverAndThrow(WindSpot spot) {
  *spot.inWind = true;
  if (spot.smallLung) Boy()->StopMove();
  Hush();
  const Ref<Object> him = Boy()->object;
  him->SetZ(kWindZ);
  const Ref<Body2D> body = HisBody();
  // Kept for the end of the sequence. With gravity and velocity at zero, the body does not pull
  // against the positions set by hand below.
  const float gravityScale = body->gravityScale;
  body->gravityScale = 0;
  body->velocity = {};

  Vec3 start = him->Position();
  // Only x and y come from the helper; z stays at the depth just set.
  Vec3 target = Vec3(Vec2(spot.up->Position()), start.z);
  for (float time = 0;;) {
    time += Time::Delta();
    him->SetPosition(start + (target - start) * Eased(Ease::easeInOutSine, std::min(time / kLift, 1.f)));
    if (!spot.smallLung) Hush();
    // Tested after the move, so a blow that stops leaves him where this frame put him, and the
    // hover below starts from there.
    if (!*spot.turnOn || time >= kLift) break;
    co_await NextFrame();
  }
  co_await EndOfFrame();

  // The player gets control back here, since the hover waits for his click or stick.
  co_await HandBackInputLock();
  bool thrown = false;
  start = him->Position();
  float rotation = him->Rotation();
  for (float phase = 0;; co_await NextFrame()) {
    phase += Time::Delta() / kHoverPace;
    // The cosine less one starts at 0, so the hover begins without a jump. It then swings between
    // his height and 0.4 below it, about once in 0.63 s.
    him->SetPosition(Vec3(start.x, start.y + kHoverAmplitude * (std::cos(phase) - 1), start.z));
    rotation += Time::Delta() * kHoverTurn;
    him->SetRotation(rotation);
    if (!spot.smallLung) Hush();
    // Comes before the input, so a blow that has ended drops him even if the player clicks in the
    // same frame.
    if (!*spot.turnOn) break;
    if (InputManager::click || std::abs(InputManager::analogStick.x) >= kStick) {
      thrown = true;
      break;
    }
  }

  std::optional<InputLock> lock;
  if (thrown) {
    // Locks input again for the throw alone; when he merely falls, no lock is taken.
    lock.emplace();
    // On a pad the stick picks the side; with a mouse it is the pointer's place relative to him,
    // not to the spot.
    const bool right = UserInterfaceManager::playerUsingPad ? InputManager::analogStick.x > kStick
                                                            : InputManager::mousePosition3D.x > him->Position().x;
    const int direction = right ? Glimkin::kRight : Glimkin::kLeft;
    // Only a throw to the left uses up the hint; one to the right leaves it.
    if (!right) Hints()->ForgetDream2(spot.leftHint);
    const Ref<CircleCollider2D> circle = him->Find<CircleCollider2D>();
    start = him->Position();
    // Raised by his radius, so that he lands resting on the helper's point and not with his centre
    // in it. Without a circle nothing is added.
    target = Vec3(Vec2((right ? spot.right : spot.left)->Position()) + Vec2(0, circle ? circle->radius : 0), start.z);
    // Unlike the lift and the hover, the throw does not look at turnOn: once begun, it runs its
    // full second.
    for (float time = 0; time < kThrow; co_await NextFrame()) {
      time += Time::Delta();
      Hush();
      const float t = std::min(time / kThrow, 1.f);
      // The two easings bend the path into an arc: halfway through the time he has covered 87.5%
      // of the way across but only 12.5% of the height.
      him->SetPosition(Vec3(start.x + (target.x - start.x) * Eased(Ease::easeOutCubic, t),
                            start.y + (target.y - start.y) * Eased(Ease::easeInCubic, t), start.z));
      // The spin quickens from 220 to 660 degrees a second, and the side he is thrown to sets its
      // sense.
      rotation -= Time::Delta() * static_cast<float>(direction) * Eased(Ease::easeInCubic, 220.f, 660.f, t);
      him->SetRotation(rotation);
    }
  }

  // Reached after a throw and after a plain drop alike, so both make the sound.
  if (spot.smallLung) {
    if (const Ref<mono_HeadHitGroundObserver> thud = him->Find<mono_HeadHitGroundObserver>()) thud->PlayHitManual(0.9f);
  }
  Boy()->StopMove();
  // Given back on both ways out, and before inWind is cleared, so the next catch cannot save a
  // gravity of zero as his own.
  body->gravityScale = gravityScale;
  *spot.inWind = false;
}

bool Catches(Ref<Object> spot, float reach) {
  // Measured in the plane only, because the wind moves him to another depth. With no head in the
  // scene nothing is caught.
  return Boy() && Globals::Vector3DistanceXY(Vec2(Boy()->object->Position()), Vec2(spot->Position())) < reach;
}

// The three blowers: each shows its stream while it blows, and catches him when he comes near it then.
template <class Blower>
void SetBlowing(Blower& blower, bool on) {
  // The wind sequences poll this flag, so clearing it is also what lets go of a head in the air.
  blower.turnOn = on;
  ShowBlowStream(blower.animationsBlow, on);
}

// The small lung and the left pipe: their three targets, and where their wind takes him.
template <class Blower>
void FindWindTargets(Blower& blower) {
  blower.windTargetHelper = blower.object->Child("Helpers/WindTargetHelper");
  blower.windTargetLeftHelper = blower.object->Child("Helpers/WindTargetLeftHelper");
  blower.windTargetRightHelper = blower.object->Child("Helpers/WindTargetRightHelper");
}

template <class Blower>
Sequence LiftHoverAndThrowBy(Blower& blower, const char* leftHint, bool smallLung) {
  return LiftHoverAndThrow({.turnOn = &blower.turnOn,
                            .inWind = &blower.inWind,
                            .up = blower.windTargetHelper,
                            .left = blower.windTargetLeftHelper,
                            .right = blower.windTargetRightHelper,
                            .leftHint = leftHint,
                            .smallLung = smallLung});
}

template <class Blower>
void CatchWhenNear(Blower& blower, float reach) {
  // inWind keeps the following frames from starting a second sequence for a head that is already
  // held.
  if (!blower.turnOn || blower.inWind || !Catches(blower.object, reach)) return;
  Globals::StartCoroutineWithCursorManagement(&blower, blower.WindSequenceCoroutine());
}

Ref<scene_5_05B_A_Inside> Inside(Ref<SubGameScene> scene) { return scene->object->Get<scene_5_05B_A_Inside>(); }

}  // namespace

// The large lung

void item_5_05B_A_LungLarge::AwakeItem() {
  const Ref<Object> mono = MonoOf(object);
  lungPipeLeft = mono->Child("LungPipeLeft")->Get<mono_5_05_A_LungPipeLeft>();
  lungPipeRight = mono->Child("LungPipeRight")->Get<mono_5_05_A_LungPipeRight>();
}

void item_5_05B_A_LungLarge::RegisterItem() {
  // These events in the lung's animation are the only clock the two pipes have; they keep no time
  // themselves.
  animations->AddEventCallback("blow_start", this, &item_5_05B_A_LungLarge::BlowStartEvent);
  animations->AddEventCallback("blow_end", this, &item_5_05B_A_LungLarge::BlowEndEvent);
  animations->AddEventCallback("blow_gather", this, &item_5_05B_A_LungLarge::BlowGatherEvent);
  ChangeState(LungState::Enabled);
  onTarget.Add(this, &item_5_05B_A_LungLarge::OnTarget);
}

void item_5_05B_A_LungLarge::BlowStartEvent() {
  lungPipeLeft->SetBlowState(true);
  lungPipeRight->SetBlowState(true);
}

void item_5_05B_A_LungLarge::BlowEndEvent() {
  lungPipeLeft->SetBlowState(false);
  lungPipeRight->SetBlowState(false);
}

void item_5_05B_A_LungLarge::BlowGatherEvent() {
  lungPipeLeft->Gather();
  lungPipeRight->Gather();
}

void item_5_05B_A_LungLarge::Enabled_Enter() { animations->Loop("breath"); }

void item_5_05B_A_LungLarge::Disabled_Enter() {
  // Track 5 holds the flame that the hole keeps lit there, which would otherwise burn on over the
  // charred lung.
  animations->StopAnimations(5);
  animations->Once("burned");
  // Called by hand, because the breath may be cut off in mid-blow, before its own "blow_end", and
  // the pipes would go on blowing.
  BlowEndEvent();
}

void item_5_05B_A_LungLarge::OnTarget() { RunLocked(TargetSequenceCoroutine()); }

Sequence item_5_05B_A_LungLarge::TargetSequenceCoroutine() { co_await BoyPlays("laugh"); }

DESCRIBE(item_5_05B_A_LungLarge, AItem) {
  FIELD(lungPipeLeft);
  FIELD(lungPipeRight);
  STATES(Enabled, Disabled);
}

// The hole

void item_5_05B_A_LungHole::AwakeItem() {}

void item_5_05B_A_LungHole::RegisterItem() {
  mono_5_05B_A_Torch::ResetPrepareToExitFromInside();
  // Has to be found before the change to Sucking below, whose entry lights the flame on this lung.
  lungLarge = scene->Item<item_5_05B_A_LungLarge>("LungLarge");
  torch = object->Get<mono_5_05B_A_Torch>();
  ChangeState(HoleState::Sucking);
  onTarget.Add(this, &item_5_05B_A_LungHole::OnTarget);
  onLogic.Add(this, &item_5_05B_A_LungHole::OnLogic);
}

void item_5_05B_A_LungHole::OnTarget() { ChangeState(HoleState::Stucked); }

// Its flame's torch would hide it with the flame.
void item_5_05B_A_LungHole::OnLogic() {
  if (animations && animations->meshRenderer && !animations->meshRenderer->IsEnabled())
    animations->meshRenderer->SetEnabled(true);
}

void item_5_05B_A_LungHole::Sucking_Enter() {
  animations->Loop("on");
  lungLarge->animations->Loop("flame_big0", 5);
}

// He plugs it with his head, and the flame swells in four steps until the lungs burn out.
Sequence item_5_05B_A_LungHole::Stucked_Enter() {
  const InputLock lock;
  // OnTarget does not check the state, so this is what keeps a second tap from starting the scene
  // again.
  Disable();
  Boy()->StopMove();
  AMoveComponent* const move = Boy()->MoveSystem();
  move->direction = Glimkin::kLeft;
  const Ref<Body2D> body = HisBody();
  // Held upright for the plugging, so physics cannot roll him out of the pose; released at the
  // end.
  body->fixedAngle = true;
  Boy()->object->SetLocalRotation(0);
  mono_5_05B_TongueBoneRegistration::StartOverride();
  co_await BoyPlays("lung_clog_start");

  BoyRests();
  BoyLoops("lung_clog_loop");
  animations->SetStartPose();
  animations->Loop("off");
  // Movement stays off while the flame grows and comes back in the last step, before he pulls his
  // head out.
  move->enabled = false;

  // Step 1 comes at once, with "flame_big2" and a light scale of 1.1. Steps 2 and 3 follow after
  // 1.5 s each, with "flame_big3" at 1.2 and "flame_big4" at 1.3. Step 4 has no flame of its own:
  // it sets 1.4 and goes on to the burning.
  for (int step = 1; step <= kFlameSteps; ++step) {
    if (step > 1) {
      float since = 0;
      while (since <= kFlameStepGap) {
        co_await NextFrame();
        since += Time::Delta();
      }
    }
    torch->lightManager->StartScale(1 + kFlameStepGrowth * static_cast<float>(step), 0.2f);
    if (step < kFlameSteps) {
      lungLarge->animations->Loop("flame_big" + std::to_string(step + 1), 5);
      continue;
    }
    // Not awaited: the lungs burn while he is still pulling his head out below.
    RunLocked(LungBurnedSequenceCoroutine());
    mono_5_05B_A_Torch::PrepareToExitFromInside(kExitSwell);
    torch->lightManager->StartFadeOut(0.5f, Ease::linear, 1.4f);
    torch->SetEnabled(false);
    // Closes the override begun before the plugging; the two calls have to stay paired.
    mono_5_05B_TongueBoneRegistration::StopOverride();
    move->enabled = true;
    co_await BoyPlays("lung_clog_reverse");
  }

  BoyRests();
  move->direction = Glimkin::kRight;
  body->fixedAngle = false;
  co_await EndOfFrame();
  // Set last, so a save made earlier in the scene does not bring the lungs back burned.
  stucked = true;
}

// The lungs burn out, the small one stops and the way out opens.
Sequence item_5_05B_A_LungHole::LungBurnedSequenceCoroutine() {
  // Following has to stop first, or it would pull the camera back to him during the move to the
  // small lung.
  scene->cameraFollowingX->DisableFollowing();
  scene->cameraFollowingY->DisableFollowing();
  Boy()->StopMove();
  Boy()->ShownAnimations()->Once("smoke");
  Boy()->object->SetLocalRotation(60);
  co_await Seconds(1);

  lungLarge->ChangeState(LungState::Disabled);
  // Waits until the state has really been entered; otherwise the line below could wait on the
  // breathing loop and not on "burned".
  co_await Until([this] { return lungLarge->IsIn(LungState::Disabled); });
  co_await lungLarge->animations->ToEnd();
  co_await Seconds(1);

  Run(Globals::ChangeLocalPositionToZero(Globals::musicObject, 2));
  // The move takes 2 s and is not awaited. The 3 s pause after it outlasts it, so the small lung
  // is in view when it burns.
  scene->MoveCamera(scene->Helper("CameraViewLungSmallHelper")->Position(), 2,
                    {.ease = Ease::easeInOutSine, .narrowing = true});
  co_await Seconds(3);

  MonoOf(object)->Child("LungSmall")->Get<mono_5_05_A_LungSmall>()->ChangeState(SmallState::Disabled);
  co_await Seconds(2.5f);

  Inside(scene)->torches[2]->StopTorch(0.6f);
  co_await Seconds(2);

  scene->cameraThrilling->StartThrill(0.1f, 5);
  co_await Seconds(4);

  // Comes last, since it leaves the inside where everything above plays.
  MainRoom<scene_5_05B_Main>()->ReturnFromInside();
  co_await NextFrame();
}

void item_5_05B_A_LungHole::OnDeserialized() {
  if (stucked) RunRestoring(this, RestoreCoroutine());
}

// Burned out already: both lungs show it at once.
Sequence item_5_05B_A_LungHole::RestoreCoroutine() {
  SpeedUpAnimation();
  lungLarge->animations->SetStartPose();
  // Forced, not changed as in the scene, and with the animations sped up around it, so that the
  // burning is not watched again.
  lungLarge->ForceState(LungState::Disabled);
  MonoOf(object)->Child("LungSmall")->Get<mono_5_05_A_LungSmall>()->ForceState(SmallState::Disabled);
  animations->SetStartPose();
  // Goes through "on" and then "off", the same order in which Sucking and Stucked play them.
  animations->Loop("on");
  animations->SetStartPose();
  animations->Loop("off");
  SlowDownAnimation();
  co_await NextFrame();
}

DESCRIBE(item_5_05B_A_LungHole, AItem) {
  FIELD(lungLarge);
  FIELD(torch);
  STORED(stucked);
  STATES(Sucking, Stucked);
}

// The small lung

void mono_5_05_A_LungSmall::OnCreate() {
  FindWindTargets(*this);
  animations = object->Get<AnimationsFramework>();
  animationsBlow = BlowStream(object, "skel_5_05B_A_blow_long");
}

void mono_5_05_A_LungSmall::OnStart() {
  animations->AddEventCallback("blower_start", this, &mono_5_05_A_LungSmall::BlowerStartEvent);
  animations->AddEventCallback("blower_end", this, &mono_5_05_A_LungSmall::BlowerEndEvent);
  HideBlowStream(animationsBlow);
  ChangeState(SmallState::Enabled);
}

void mono_5_05_A_LungSmall::SetBlowState(bool on) { SetBlowing(*this, on); }

void mono_5_05_A_LungSmall::BlowerStartEvent() { SetBlowState(true); }
void mono_5_05_A_LungSmall::BlowerEndEvent() { SetBlowState(false); }

void mono_5_05_A_LungSmall::Enabled_Enter() {
  // Ends the earlier loop, so that entering the state again does not leave two of them breathing.
  idle_.Stop();
  idle_ = Run(IdleSequenceCoroutine());
}

Sequence mono_5_05_A_LungSmall::IdleSequenceCoroutine() {
  co_await Seconds(kSmallLungRest);
  while (true) {
    // The loop is not stopped when the lung burns. It goes on counting its rests, and this check
    // keeps it from breathing.
    if (IsIn(SmallState::Enabled)) co_await animations->Play("animation");
    co_await Seconds(kSmallLungRest);
  }
}

void mono_5_05_A_LungSmall::Disabled_Enter() {
  Subroom("Subroom_A_Inside")->Item("ChamberBlower")->animations->Once("off");
  animations->Once("burned");
  // Burning may cut a breath short before "blower_end", so the wind is stopped here; a head still
  // hovering in it then falls.
  SetBlowState(false);
}

void mono_5_05_A_LungSmall::OnFrame() { CatchWhenNear(*this, kSmallLungReach); }

Sequence mono_5_05_A_LungSmall::WindSequenceCoroutine() { return LiftHoverAndThrowBy(*this, kLungSmallHint, true); }

DESCRIBE(mono_5_05_A_LungSmall, StateMachine) {
  FIELD(turnOn);
  FIELD(inWind);
  STATES(Enabled, Disabled);
}

// The left pipe

void mono_5_05_A_LungPipeLeft::OnCreate() {
  FindWindTargets(*this);
  animationsBlow = BlowStream(object, "skel_5_05B_A_blow_short");
}

void mono_5_05_A_LungPipeLeft::OnStart() { HideBlowStream(animationsBlow); }

// Called by the large lung alone; this pipe has no states, so it falls silent when that lung is
// disabled.
void mono_5_05_A_LungPipeLeft::SetBlowState(bool on) { SetBlowing(*this, on); }

void mono_5_05_A_LungPipeLeft::Gather() { GatherBreath(object); }

void mono_5_05_A_LungPipeLeft::OnFrame() { CatchWhenNear(*this, kLeftPipeReach); }

Sequence mono_5_05_A_LungPipeLeft::WindSequenceCoroutine() {
  return LiftHoverAndThrowBy(*this, kLungPipeLeftHint, false);
}

DESCRIBE(mono_5_05_A_LungPipeLeft, Component) {
  FIELD(turnOn);
  FIELD(inWind);
}

// The right pipe and the spike

void mono_5_05_A_LungPipeRight::OnCreate() {
  windTargetHelper = object->Child("Helpers/WindTargetHelper");
  bloodDropHelper = object->Child("Helpers/BloodDropHelper");
  animationsBlow = BlowStream(object, "skel_5_05B_A_blow_short");
  bloodDropParticleManager = object->Child("BloodDropParticlesManager")->Get<mono_5_05B_A_BloodDropParticleManager>();
}

void mono_5_05_A_LungPipeRight::OnStart() { HideBlowStream(animationsBlow); }

void mono_5_05_A_LungPipeRight::SetBlowState(bool on) { SetBlowing(*this, on); }

void mono_5_05_A_LungPipeRight::Gather() { GatherBreath(object); }

void mono_5_05_A_LungPipeRight::OnFrame() { CatchWhenNear(*this, kRightPipeReach); }

void mono_5_05_A_LungPipeRight::StartDeathAnimation() {
  // He arrives rolled to any angle, and the death is played from upright.
  Boy()->object->SetLocalRotation(0);
  Boy()->ShownAnimations()->Once("death_spike");
}

void mono_5_05_A_LungPipeRight::EventDeath() { Boy()->StartGameOver(); }

// The blow carries him onto the spike. Cut short before the tip, it leaves him pierced and yet alive.
Sequence mono_5_05_A_LungPipeRight::WindSequenceCoroutine() {
  inWind = true;
  Boy()->StopMove();
  Hush();
  const Ref<Object> him = Boy()->object;
  him->SetZ(kWindZ);
  const Ref<Body2D> body = HisBody();
  const float gravityScale = body->gravityScale;
  body->gravityScale = 0;
  body->fixedAngle = true;
  const Ref<CircleCollider2D> circle = him->Find<CircleCollider2D>();
  // With his collider off, nothing on the way can stop him short of the spike.
  if (circle) circle->SetEnabled(false);
  body->velocity = {};

  const Vec3 start = him->Position();
  const Vec3 target = Vec3(Vec2(windTargetHelper->Position()), start.z);
  bool dying = false;
  for (float time = 0;;) {
    time += Time::Delta();
    Hush();
    him->SetPosition(start + (target - start) * Eased(Ease::easeInSine, std::min(time / kSpikeFlight, 1.f)));
    // Past 0.9 s he is about 84% of the way there, as the flight starts slowly. The flag lets this
    // happen once, and the flight goes on to the tip.
    if (!dying && time / kSpikeFlight > kSpiked) {
      dying = true;
      StartDeathAnimation();
      EventDeath();
    }
    // A blow that ends before that point breaks off here without the game over.
    if (!turnOn || time >= kSpikeFlight) break;
    co_await NextFrame();
  }
  // Shows the piercing for a flight cut short; the death event is left out on purpose of the flag,
  // which is still false.
  if (!dying) StartDeathAnimation();

  if (turnOn) {
    co_await Seconds(0.25f);
    // Does not return. If the blow is still on at the tip, he therefore stays pinned, with no
    // gravity or collider and with inWind set, so the pipe does not catch him again. The clean-up
    // below serves only a blow that ended in flight.
    co_await DripBlood();
  }
  Boy()->StopMove();
  body->gravityScale = gravityScale;
  body->fixedAngle = false;
  if (circle) circle->SetEnabled(true);
  inWind = false;
}

// Drop after drop from the spike, each a little later than the last, down to one in four seconds.
Sequence mono_5_05_A_LungPipeRight::DripBlood() {
  constexpr float kFirstGap = 0.1f;
  constexpr float kSlowing = 1.4f;
  constexpr float kLongestGap = 4;
  constexpr float kJitter = 0.0003f;
  // The gaps run 0.1, 0.14, 0.196 s and so on; the eleventh is about 2.9 s, and the twelfth would
  // be 4.05 and is held at 4. The loop has no way out of its own.
  for (float gap = kFirstGap;; gap = std::min(gap * kSlowing, kLongestGap)) {
    bloodDropParticleManager->StartParticle(bloodDropHelper->Position() + Vec3(0, Random::Range(-0.05f, 0.05f), 0));
    co_await Seconds(Random::Range(gap - gap * kJitter, gap + gap * kJitter));
  }
}

DESCRIBE(mono_5_05_A_LungPipeRight, Component) {
  FIELD(turnOn);
  FIELD(inWind);
}
