#include "chapters/ch3_sewers/larva.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/navigation/steering_agent.h"
#include "engine/physics/physics.h"
#include "presentation/effects/air_bubbles.h"

namespace {

// Larvae are numbered 0 to this, and the numbering starts again.
constexpr int kLastNumber = 32;
// It turns after him by this share of the way in a second.
constexpr float kTurnTime = 0.9f;
// It notices him only when it faces him within this, unless he is nearer than kNoticeNearer.
constexpr float kNoticeAngle = 15;
constexpr float kNoticeNearer = 1;
constexpr float kSightLength = 10;
// The floating bobs at this pace along x.
constexpr float kFloatingStretch = 0.8f;
constexpr float kFloatingPaceY = 1.3f;
// The bite: it darts at him over this many seconds, and has bitten once it is this share of the way.
constexpr float kBiteSeconds = 0.2f;
constexpr float kBiteShare = 0.4f;
constexpr float kFadeInSeconds = 1.4f;
constexpr float kTurnAbout = 120;
constexpr float kShortestTurn = 1;
// Each larva swims a little before or behind the next.
constexpr float kDepthStep = 0.02f;
// A larva that sets off in the worm's lair drags along those of the eelpout's watch that are this near.
constexpr float kDragAlong = 4;

float Circle(float degrees) {
  const float wrapped = std::fmod(degrees, 360.f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

Vec3 HisPosition() { return Boy()->object->Position(); }

float InOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2; }

}  // namespace

void item_3_01_Larva::Reset() {
  ResetLarvae();
  canSeeGlimkin = true;
  chaseRefreshGlimkinPosition = true;
}

void item_3_01_Larva::ResetLarvae() {
  larvae.clear();
  for (const Ref<Object>& tagged : World::AllTagged("Larva")) {
    if (const Ref<item_3_01_Larva> larva = tagged->Find<item_3_01_Larva>()) larvae.push_back(larva);
  }
}

void item_3_01_Larva::AwakeItem() {
  highlightIfEnabled = false;
  myCount = count++;
  if (count > kLastNumber) count = 0;
  canKill = true;
  larvae.clear();
  canSeeGlimkin = true;
  chaseRefreshGlimkinPosition = true;
  ResetLarvae();
  moveTo = object->Find<MoveTo>();
  agent = object->Find<SteeringAgent>();
  basePosition = startPosition = object->Position();
  if (!groundCollider) groundCollider = World::Find("GroundColliderForLarvae");
  // Bubbles that rise of themselves pop under the larvae's vault.
  AirBubble::ceiling = groundCollider;
}

void item_3_01_Larva::RegisterItem() {
  larvaeStopper = object->Find<mono_3_01_LarvaeStopper>();
  canKill = true;
  ChangeState(larvaType);
  if (logicEnabledOnStart) StartBehaviour();
  onLogic.Add(this, &item_3_01_Larva::OnLogic);
}

void item_3_01_Larva::OnDeserialized() {
  if (const Ref<Object> mesh = object->FindChild("Mesh")) enabledLarva2 = mesh->IsActiveSelf() || dead;
}

void item_3_01_Larva::For301_Enter() {
  gkMeshHead = Boy()->object->FindChild("Mesh/skel_3_01_glimkin_head");
  gkMeshFish = Boy()->object->FindChild("Mesh/skel_3_01_glimkin_fish2");
  if (!gkMeshHead) return;
  AMoveComponent* const mode = Boy()->MoveSystem();
  gkMeshHead->Get<AnimationsFramework>()->AddEventCallback("death_larva", this, [mode] { mode->EventDeath(); });
}

void item_3_01_Larva::For304B_Enter() { gkMeshFish = Boy()->object->FindChild("Mesh/skel_3_04B_glimkin_fish"); }

void item_3_01_Larva::OnLogic() {
  if (larvaeStopper) larvaeStopper->Stop(this);
  if (!dead && !followInProgress) Float();
}

void item_3_01_Larva::Float() {
  time += Time::Delta();
  const float phase = basePosition.x / kFloatingStretch;
  floatingOffset.x = floatingDistance * std::sin(time + phase);
  floatingOffset.y = floatingDistance * std::sin(phase + kFloatingPaceY * time);
  Vec3 at = basePosition + floatingOffset + floatingSwarmOffset;
  at.z = z;
  object->SetPosition(at);
}

void item_3_01_Larva::SetEnabled(bool enabled) {
  if (const Ref<Object> mesh = object->FindChild("Mesh")) mesh->SetActive(enabled);
  enabledLarva2 = enabled;
}

void item_3_01_Larva::SetStartPosition(Vec3 start, bool setter) {
  startPosition = start;
  basePosition = start;
  if (setter) object->SetPosition(start);
}

float item_3_01_Larva::DistanceToHim() const { return Globals::Vector3DistanceXY(object->Position(), HisPosition()); }

bool item_3_01_Larva::IsNear(Vec3 point) const {
  return Globals::Vector3DistanceXY(object->Position(), point) <= agent->stoppingDistance;
}

void item_3_01_Larva::StopInPlace() { agent->SetDestination(object->Position(), false); }

void item_3_01_Larva::SetAgentDepth(float depth) { agent->depth = depth; }

void item_3_01_Larva::DrawAgentPace() {
  agent->maxSpeed = Random::Range(3.f, 4.f);
  agent->mass = Random::Range(0.5f, 50.f);
  agent->rotationSpeed = Random::Range(90.f, 150.f);
}

// One idle loop a larva, however often its behaviour starts again: every further one would play over the others.
void item_3_01_Larva::StartBehaviour() {
  if (!idleLoop_.IsRunning()) idleLoop_ = Run(IdleAnimationsSequenceCoroutine());
  Run(StartLoopSequenceCoroutine());
}

Sequence item_3_01_Larva::StartLoopSequenceCoroutine() {
  while (true) {
    if (!enabledLarva2) {
      co_await NextFrame();
      continue;
    }
    if (canSeeGlimkin && (followForced || DistanceToHim() < awareDistance)) co_await StartAwareLoopSequenceCoroutine();
    if (dead) co_return;
    co_await NextFrame();
    co_await NextFrame();
  }
}

Sequence item_3_01_Larva::IdleAnimationsSequenceCoroutine() {
  static constexpr std::array kFidgets = {"idle_mouth", "idle_sting", "idle_twitch"};
  while (true) {
    if (dead || followInProgress || animations->IsPlaying("prepare_reverse")) {
      co_await NextFrame();
      continue;
    }
    const int drawn = Random::Index(10);
    animations->Once(drawn < 3 ? kFidgets[drawn] : "idle");
    animations->SetTimeScale(Random::Range(0.4f, 0.6f));
    co_await animations->ToEnd();
    co_await RandomSeconds(0, 1);
    co_await NextFrame();
  }
}

float item_3_01_Larva::RotateToPosition(Vec3 position) {
  const float target = Circle(AngleOf(Vec2(position - object->Position())));
  rotate.z = LerpAngle(object->LocalRotation(), target, Time::Delta() / kTurnTime);
  object->SetLocalRotation(rotate.z);
  return target;
}

bool item_3_01_Larva::RaycastToGK() const {
  if (Boy()->dead || !canSeeGlimkin) return false;
  const float facing = glm::radians(object->LocalRotation());
  const std::optional<RayHit2D> hit =
      Physics::Ray(object->Position(), {std::cos(facing), std::sin(facing)}, kSightLength);
  return hit && hit->collider->object->name == Boy()->object->name;
}

Sequence item_3_01_Larva::StartAwareLoopSequenceCoroutine() {
  float targetAngle = 0;
  while (true) {
    if (canSeeGlimkin) targetAngle = RotateToPosition(HisPosition());
    const bool facesHim =
        std::abs(targetAngle - Circle(object->LocalRotation())) < kNoticeAngle || DistanceToHim() < kNoticeNearer;
    const bool notices = followForced || (!followInProgress && followEnabled && !chaseImmediately3_04B && facesHim &&
                                          RaycastToGK() && Boy()->CanBeAttacked());
    if (notices && canSeeGlimkin) {
      Run(UpdateFollowForce());
      co_await StartFollowLoopSequenceCoroutine();
      co_await Until([this] { return !sentHome_; });
      basePosition = object->Position();
      floatingOffset = {};
      floatingSwarmOffset = {};
      co_await PrepareReverseAndIdleAnimationsSequenceCoroutine();
      followForced = false;
    }
    if (DistanceToHim() > awareDistance || Boy()->dead || dead) co_return;
    co_await NextFrame();
  }
}

void item_3_01_Larva::FollowPosition() {
  Vec3 target = HisPosition();
  if (chaseImmediately3_04B) {
    target = scene->Helper("LarvaeFirstTargetHelper")->Position();
    target.y += Random::Range(-1.8f, 1.8f);
    target.x += Random::Range(-1.25f, 1.25f);
  } else if (!gkMeshFish || gkMeshFish->IsActive()) {
    target.y += Random::Range(-1.5f, 1.5f);
    target.x += Random::Range(-0.5f, 0.5f);
  } else {
    // The rolling head is taken from above.
    target.y += Random::Range(0.f, 1.5f);
    target.x += Random::Range(-0.1f, 0.1f);
  }
  followRememberPosition = target;
}

Vec3 item_3_01_Larva::ExitPoint() const {
  const Ref<AItem> exit = MainRoom()->Item("Exit");
  return exit->GetStandHelper()->Position();
}

Sequence item_3_01_Larva::StartFollowLoopSequenceCoroutine() {
  if (dead) co_return;
  followInProgress = true;
  SetAgentDepth(larvaType == Type::For304B ? z : z - kDepthStep * myCount);
  FollowPosition();
  agent->SetDestination(followRememberPosition, true);
  Vec3 exitPoint = followRememberPosition;
  if (gkMeshFish) {
    Run(PrepareAndChaseAnimationsSequenceCoroutine());
    if (!chaseImmediately3_04B) exitPoint = ExitPoint();
  }
  co_await NextFrame();

  // Whether it swam in the last frame: it stops dead as it arrives, and still counts as under way then.
  Vec3 lastPosition = object->Position();
  while (true) {
    // The way home has the larva now, and ends with it afloat there.
    if (sentHome_) co_return;
    const bool swam = agent->Speed() > 0 || Globals::Vector3DistanceXY(lastPosition, object->Position()) > 1e-4f;
    lastPosition = object->Position();
    if (!followEnabled) {
      StopInPlace();
      break;
    }
    if (!canSeeGlimkin && Boy()->dead) break;
    if (IsNear(followRememberPosition) || agent->Speed() == 0) {
      const bool lostHim = !canSeeGlimkin && DistanceToHim() <= agent->stoppingDistance;
      if (lostHim || (!Boy()->CanBeAttacked() && !chaseImmediately3_04B)) break;
      if (!dead) {
        if (swam && DistanceToHim() >= stopChaseDistance) break;
        if (chaseImmediately3_04B && (!RaycastToGK() || !Boy()->CanBeAttacked())) {
          // Spat out at nobody: it stays about here and looks out for him.
          followInProgress = false;
          chaseImmediately3_04B = false;
          startPosition = basePosition = object->Position();
          StartBehaviour();
          co_return;
        }
        FollowPosition();
        agent->SetDestination(chaseRefreshGlimkinPosition ? followRememberPosition : exitPoint, false);
      }
    }
    if (dead) break;
    if (canSeeGlimkin && !Boy()->dead && Boy()->CanBeAttacked() && canKill && DistanceToHim() < attackDistance) {
      co_await KillGlimkinSequenceCoroutine();
      break;
    }
    co_await NextFrame();
  }
  // However the chase ended, it floats again where it is.
  followInProgress = false;
}

Sequence item_3_01_Larva::UpdateFollowForce() {
  if (larvaType != Type::For304B) {
    co_await NextFrame();
    co_return;
  }
  const std::vector<Ref<item_3_01_Larva>> watched = EelpoutWatch::larvaeChasing;
  for (const Ref<item_3_01_Larva>& other : watched) {
    if (!other || other.Get() == this || other->followForced) continue;
    if (Globals::Vector3DistanceXY(other->object->Position(), object->Position()) < kDragAlong) {
      other->followForced = true;
    }
    co_await RandomSeconds(0, 0.4f);
  }
}

Sequence item_3_01_Larva::PrepareAndChaseAnimationsSequenceCoroutine() {
  prepareAnimInprogress = true;
  if (!animations->skeletonAnimation) animations->LookForSkeletonAnimation();
  if (!animations->IsPlaying("chase2")) {
    co_await animations->Play("prepare");
    animations->Loop("chase2");
  }
  prepareAnimInprogress = false;
  co_await NextFrame();
}

Sequence item_3_01_Larva::ChaseAnimationsSequenceCoroutine() {
  co_await animations->Play("prepare");
  animations->Loop("chase2");
}

Sequence item_3_01_Larva::PrepareReverseAndIdleAnimationsSequenceCoroutine() {
  co_await NextFrame();
  co_await While([this] { return prepareAnimInprogress || followInProgress; });
  if (dead) co_return;
  co_await animations->Play("prepare_reverse");
  animations->Loop("idle");
}

Sequence item_3_01_Larva::PrepareReverseAndIdleAnimationsSequenceCoroutine_3_04B() {
  co_await NextFrame();
  co_await While([this] { return prepareAnimInprogress || followInProgress; });
  followEnabled = false;
  animations->Once("prepare_reverse");
  co_await TurnAboutSequenceCoroutine(false);
  co_await animations->ToEnd();
  followEnabled = true;
  StartBehaviour();
  chaseImmediately3_04B = false;
}

// The angle follows an in-out sine of the time over the animation's length, past its end too, for at least a second.
Sequence item_3_01_Larva::TurnAboutSequenceCoroutine(bool fades) {
  const float length = std::max(animations->DurationToAnimationEnd(), 1e-3f);
  const float start = object->LocalRotation();
  const float turn = Random::Range(-kTurnAbout, kTurnAbout);
  for (float t = 0;; t += Time::Delta()) {
    object->SetLocalRotation(start + turn * InOutSine(t / length));
    if (fades) animations->SetAlpha(std::max(0.f, 1 - t / length));
    if (t >= kShortestTurn && t >= length) break;
    co_await NextFrame();
  }
}

Sequence item_3_01_Larva::ShowFadeInSequenceCoroutine(float seconds) {
  float t = -0.1f;
  while (animations->skeletonAnimation) {
    t += Time::Delta();
    const float grown = 0.3f + 0.7f * std::sin(std::clamp(t, 0.f, seconds) / seconds * std::numbers::pi_v<float> / 2);
    object->SetLocalScale(Vec3(grown));
    animations->SetAlpha(std::clamp(t, 0.f, seconds / 4) / (seconds / 4));
    if (t >= seconds) {
      animations->SetAlpha(1);
      co_return;
    }
    co_await NextFrame();
  }
}

void item_3_01_Larva::PrepareToEarthwormLarvaChase(const bool& electrocute, Vec3 firstTargetPos, int /*i*/) {
  object->SetLocalRotation(Circle(AngleOf(Vec2(firstTargetPos - object->Position()))));
  DrawAgentPace();
  animations->Loop("chase2");
  Run(ShowFadeInSequenceCoroutine(kFadeInSeconds));
  Run(StartFollowLoopSequenceCoroutine());
  if (electrocute) DeathOfearthwormLarva(true);
}

void item_3_01_Larva::PrepareToEarthwormLarvaSpawnAfterDeath(int i) {
  z = 0.01f * static_cast<float>(i) - 6.5f;
  DrawAgentPace();
  SetAgentDepth(z - kDepthStep * static_cast<float>(i));
  animations->Loop("prepare_reverse");
  Run(ShowFadeInSequenceCoroutine(kFadeInSeconds));
  Run(PrepareReverseAndIdleAnimationsSequenceCoroutine_3_04B());
}

void item_3_01_Larva::DeathOfearthwormLarva(bool withAnim) {
  if (IsActiveAndEnabled()) Run(DeathOfEarthwormLarvaSequenceCoroutine(withAnim));
}

Sequence item_3_01_Larva::DeathOfEarthwormLarvaSequenceCoroutine(bool withAnim) {
  dead = true;
  agent->Stop();
  if (!withAnim) {
    HideAndDisable();
    co_return;
  }
  animations->SetTimeScale(0.5f);
  animations->Loop("electrocute");
  co_await Seconds(3 * animations->DurationToAnimationEnd());
  animations->SetTimeScale(Random::Range(0.3f, 0.6f));
  animations->Once("electrocute_death");
  co_await TurnAboutSequenceCoroutine(true);
  Globals::AchievementLarvaKilledCounterIncrease();
  HideAndDisable();
}

Sequence item_3_01_Larva::FinalChaseSequenceCoroutine() {
  if (!agent) co_return;
  SetAgentDepth(z - kDepthStep * myCount);
  followInProgress = true;
  if (!animations->IsPlaying("chase2")) {
    Run(ChaseAnimationsSequenceCoroutine());
    co_await RandomSeconds(0, 1);
  }
  const Vec3 exitPoint = ExitPoint();
  FollowPosition();
  agent->SetDestination(followRememberPosition, true);
  float timer = Random::Range(1.2f, 2.4f);
  while (true) {
    timer -= Time::Delta();
    if (!followEnabled) {
      co_await RandomSeconds(0.1f, 5);
      StopInPlace();
      startPosition = basePosition = object->Position();
      break;
    }
    if (timer < 0 || IsNear(followRememberPosition)) {
      FollowPosition();
      agent->SetDestination(chaseRefreshGlimkinPosition ? followRememberPosition : exitPoint, true);
      timer = Random::Range(1.f, 8.f);
    }
    // Now nothing hides him, nor anything that he does.
    if (!Boy()->dead && canKill && DistanceToHim() < attackDistance) {
      StopInPlace();
      RunLocked(KillGlimkinSequenceCoroutine());
      break;
    }
    if (dead) {
      StopInPlace();
      break;
    }
    co_await NextFrame();
  }
  followInProgress = false;
}

Sequence item_3_01_Larva::KillGlimkinSequenceCoroutine() {
  if (EelpoutWatch::HoldsBitesBack()) co_return;
  killGKInProgress = true;
  Boy()->StopMove();
  Boy()->dead = true;
  CursorManager::SetShowCursor(false);
  if (const Ref<Body2D> body = Boy()->object->Find<Body2D>()) body->fixedAngle = true;

  // What it darts at: the sting's mark on the body that he shows.
  const Ref<Object> helperEat = World::Create("helperEat");
  helperEat->SetPosition(object->Position());
  const Ref<BoneFollower> follower = helperEat->Add<BoneFollower>();
  Ref<Skeleton> target = Boy()->animations->skeletonAnimation;
  if (gkMeshFish) target = (gkMeshFish->IsActive() ? gkMeshFish : gkMeshHead)->Find<Skeleton>();
  // A body of his own without a skeleton shows another in its place.
  if (!target) target = Boy()->ShownAnimations()->skeletonAnimation;
  follower->Bind(target, "helper_larva_target");
  follower->Follow();

  if (const Ref<CircleCollider2D> collider = object->Find<CircleCollider2D>()) collider->SetEnabled(false);
  agent->SetEnabled(false);
  basePosition = object->Position();
  attackSpeed = kBiteSeconds;
  followInProgress = false;
  float progress = 0;
  while (progress < kBiteShare) {
    Globals::IncrementProgress(progress, attackSpeed);
    const Vec3 toward = helperEat->Position() - basePosition;
    basePosition += Vec3(Vec2(toward) * progress, 0);
    co_await NextFrame();
  }

  Hide();
  const Ref<AnimationsFramework> body = Boy()->MoveSystem()->GetActiveAnimation();
  co_await body->Play("death_larva");
  // The sting's own event starts his death. Something that took his body meanwhile, such as a dream in the final
  // chase, which bites whatever he does, swallows that event, and he would lie there for good.
  if (!Boy()->gameOverCoroutineInProgress) Boy()->StartGameOver("death_larva");
  if (!gkMeshFish || gkMeshFish->IsActive()) body->Loop("death_larva_after_loop");
}

DESCRIBE(item_3_01_Larva, AItem) {
  FIELD(larvaType);
  FIELD(logicEnabledOnStart);
  FIELD(chaseImmediately3_04B);
  FIELD(floatingSwarmOffset);
  FIELD(stopChaseDistance);
  FIELD(awareDistance);
  FIELD(attackDistance);
  FIELD(z);
  FIELD(floatingDistance);
  FIELD(followInProgress);
  FIELD(enabledLarva2);
  STORED(dead);
  STATES(For301, For304B);
}

void mono_3_01_LarvaeStopper::OnCreate() {
  const Ref<item_3_01_Larva> larva = object->Find<item_3_01_Larva>();
  if (larva && larva->larvaType == item_3_01_Larva::Type::For304B && GameSceneManager::mainScene) {
    earthworm = MainRoom()->Npc("Earthworm");
  }
}

void mono_3_01_LarvaeStopper::OnStart() { distanceEarthworm = Random::Range(8.f, 15.f); }

void mono_3_01_LarvaeStopper::Stop(Ref<item_3_01_Larva> larva) {
  if (larva->dead || busy || !helper) return;
  const Vec3 zone = helper->Position();
  bool strays = false;
  if (larva->larvaType == item_3_01_Larva::Type::For301) {
    strays = Globals::Vector3DistanceXY(larva->object->Position(), zone) < radius;
  } else {
    strays = Globals::Vector3DistanceXY(HisPosition(), zone) > radius && earthworm &&
             Distance(larva->object, earthworm->object) > distanceEarthworm;
  }
  if (strays) Run(StopSequenceCoroutine(larva));
}

Sequence mono_3_01_LarvaeStopper::StopSequenceCoroutine(Ref<item_3_01_Larva> larva) {
  busy = true;
  co_await larva->StartReturnToHelperLoopSequenceCoroutine(true);
  // In the worm's lair a larva is sent home once.
  if (larva->larvaType == item_3_01_Larva::Type::For301) busy = false;
}

DESCRIBE(mono_3_01_LarvaeStopper, Component) {
  FIELD(radius);
  FIELD(helper);
}

Sequence item_3_01_Larva::StartReturnToHelperLoopSequenceCoroutine(bool larva3_04B) {
  if (dead) co_return;
  // A chase left running beside the way home would turn it after him again as soon as it came near where it last
  // saw him, and it would sting him by the start after all; in the worm's lair it would keep after him and never get
  // home.
  sentHome_ = true;
  Run(PrepareAndChaseAnimationsSequenceCoroutine());
  followInProgress = true;
  if (!larva3_04B) SetAgentDepth(z - kDepthStep * myCount);
  agent->SetDestination(startPosition, true);
  co_await Until([this] { return dead || IsNear(startPosition); });
  sentHome_ = false;
  // It floats at home from now on, and not back where it strayed to.
  basePosition = object->Position();
  followInProgress = false;
  if (larva3_04B) Run(PrepareReverseAndIdleAnimationsSequenceCoroutine_3_04B());
}
