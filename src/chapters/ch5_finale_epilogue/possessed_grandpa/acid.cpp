/*
 * Runs the acid lake and pond, their bubbles, the pill that dries them up and the stream of sick
 * that breaks the pill. While the lake is in FullOfAcid, AcidLogic counts the time the boy's head
 * spends in the acid, and the bubbles manager sends up bursts. The pill counts how long the stream
 * falls on it; once broken, it moves the lake to Empty, which stops the burning and the bursts and
 * ends with the earwax enabled. After a checkpoint the pill's stored flag leads the same way,
 * without the scene. The stream's calls run in order: StartVomiting, UpdateVomiting for each hit
 * point, StopVomiting.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/acid.h"

#include <cmath>
#include <numbers>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/ear.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "engine/physics/physics.h"
#include "presentation/effects/pool.h"

namespace {

constexpr char kInside[] = "Subroom_A_Inside";
constexpr char kHintPill[] = "image_5_05B_hint07_pill";
constexpr char kBubble[] = "Prefabs/5_05B_PossessedGrandpa/AcidBubble";
constexpr char kMiniBubble[] = "Prefabs/5_05B_PossessedGrandpa/AcidMiniBubble";
constexpr char kBubbleMesh[] = "skel_5_05B_A_acid_bubble";

// The lake kills after two seconds in it; the pond, which counts twice, after one.
constexpr float kDeadlyAcid = 2;
constexpr float kPondBurn = 2;
// Small bubbles about a burning head: how often, how far from him, and how far below the surface.
constexpr float kMiniBubbleEvery = 0.05f;
constexpr float kMiniBubbleReach = 0.9f;
constexpr float kMiniBubbleDepth = 0.16f;
constexpr float kMiniBubbleZ = -3.1f;
// Each bubble lies this much nearer the camera than the one made before it.
constexpr float kBubbleDepthStep = 0.1f;

// Sick poured on the pill for this long breaks it, from no further to the side than this.
constexpr float kPillBreaks = 1;
constexpr float kPillReach = 1.5f;
// The push that the burst pill gives the head, for one physics step.
constexpr float kPillPush = 10000;

// The drying scene.
constexpr float kTorchesOut = 1.8f;
constexpr float kTorchOut = 0.6f;
constexpr float kShake = 0.1f;
constexpr float kShakeTime = 8;

// The jet: its floor under the head, and the head's slide on it.
constexpr float kVomitFriction = 0;
constexpr float kVomitBounce = 0.15f;
constexpr float kRollFriction = 3;
constexpr float kRollBounce = 0;
constexpr float kStreamDepth = 0.1f;

// A restore shows an animation's last pose at this speed.
constexpr float kAtOnce = 100;

Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>(kInside); }

// The edges count as outside, and y grows upwards: between corners (0, 4) and (6, 1) the point (3,
// 2) is within and (3, 4) is not. With the corners swapped, no point would be.
bool Within(Vec2 p, Ref<Object> upperLeft, Ref<Object> lowerRight) {
  const Vec2 from = upperLeft->Position();
  const Vec2 to = lowerRight->Position();
  return from.x < p.x && p.x < to.x && to.y < p.y && p.y < from.y;
}

Ref<Body2D> HeadBody() { return Boy()->object->Get<Body2D>(); }
Ref<item_5_05B_A_Blocker1_Earwax> Earwax() { return Inside()->Item<item_5_05B_A_Blocker1_Earwax>("Blocker1_Earwax"); }

}  // namespace

// The lake

void item_5_05B_A_AcidLake::AwakeItem() {
  pondAnimations = object->Child("Mesh/skel_5_05B_A_acid_pond")->Get<AnimationsFramework>();
  pondLeftHelper = helpers["PondLeftHelper"];
  pondRightHelper = helpers["PondRightHelper"];
  pondTopHelper = helpers["PondTopHelper"];
  lakeLeftHelper = helpers["LakeLeftHelper"];
  lakeRightHelper = helpers["LakeRightHelper"];
  lakeTopHelper = helpers["LakeTopHelper"];
  bubblesManager = object->Child("AcidBubblesManager")->Get<mono_5_05B_A_AcidBubblesManager>();
}

void item_5_05B_A_AcidLake::RegisterItem() {
  ChangeState(State::FullOfAcid);
  // A tap on the acid only rolls him there.
  onTarget.Add(this, [] {});
  onLogic.Add(this, &item_5_05B_A_AcidLake::AcidLogic);
}

// Lake and pond are two separate animation wrappers, so each needs its own loop started.
void item_5_05B_A_AcidLake::FullOfAcid_Enter() {
  animations->Loop("idle");
  pondAnimations->Loop("idle_mix");
}

// The pond is tried first and so wins where the two areas overlap. The count carries over between
// them: half a second in the pond counts as 1, and a little over one more second in the lake kills
// him. Leaving both areas clears it.
void item_5_05B_A_AcidLake::AcidLogic() {
  if (!logicEnabled || !IsIn(State::FullOfAcid)) return;
  const Vec2 head = Boy()->object->Position();
  Ref<Object> surface;
  if (Within(head, pondLeftHelper, pondRightHelper)) {
    timeInAcid += kPondBurn * Time::Delta();
    surface = pondTopHelper;
  } else if (Within(head, lakeLeftHelper, lakeRightHelper)) {
    // A count of zero marks the first frame in the acid, so the loop starts once and is not begun
    // again each frame.
    if (timeInAcid == 0) BoyLoops("acid_hurt");
    timeInAcid += Time::Delta();
    surface = lakeTopHelper;
  } else {
    // Only a head that has just left the acid comes to rest here; doing it every frame would cut
    // off whatever else he plays elsewhere.
    if (timeInAcid != 0) BoyRests();
    timeInAcid = 0;
    return;
  }

  // One timer serves lake and pond. It goes back to zero instead of keeping the excess, so a frame
  // makes one bubble at most: with frames of 0.02 seconds, every third frame does.
  timeInPondMiniBubbles += Time::Delta();
  if (timeInPondMiniBubbles > kMiniBubbleEvery) {
    timeInPondMiniBubbles = 0;
    StartMiniBubbleAround(head, surface->Position().y);
  }
  if (timeInAcid > kDeadlyAcid && !deathInAcidInProgress) RunLocked(DeathInAcidSequenceCoroutine());
}

// Picks a point around the head, then presses its height into the thin layer under the surface.
// With the surface at 2 and the head at 1.5, a point at 2.3 comes down to 2 and one at 0.9 goes up
// to 1.84. When the pool has no free bubble, this one is left out.
void item_5_05B_A_AcidLake::StartMiniBubbleAround(Vec2 head, float surface) {
  const float r = Random::Range(0, kMiniBubbleReach);
  const float a = Random::Range(0, 2 * std::numbers::pi_v<float>);
  const float x = head.x + r * std::cos(a);
  const float y = std::clamp(head.y + r * std::sin(a), surface - kMiniBubbleDepth, surface);
  if (const Ref<mono_5_05B_A_AcidMiniBubble> bubble = bubblesManager->GetAcidMiniBubble()) {
    bubble->StartMiniBubble({x, y, kMiniBubbleZ});
  }
}

Sequence item_5_05B_A_AcidLake::DeathInAcidSequenceCoroutine() {
  // Set before the first wait: the head still lies in the acid, so AcidLogic goes on counting past
  // the limit and would start another death each frame.
  deathInAcidInProgress = true;
  Boy()->StopMove();
  Boy()->ShownAnimations()->Once("death_acid");
  // The game over runs beside the death animation and is not waited for, so the loop can follow as
  // soon as that animation ends.
  Run(Boy()->StartGameOverSequenceCoroutine());
  co_await Boy()->ShownAnimations()->ToEnd();
  BoyLoops("death_acid_loop");
  logicEnabled = false;
}

Sequence item_5_05B_A_AcidLake::Empty_Enter() {
  // A restore has RestoreEmptyStateCoroutine set the dry look itself, so this leaves before the
  // lock is taken or the camera moved.
  if (restoring) co_return;
  // Lives as long as the sequence, so the input stays held through all its waits: 18.6 seconds of
  // them, besides the two drying animations.
  const InputLock lock;
  const Ref<scene_5_05B_A_Inside> inside = Inside();
  // His movement is changed only if this room is the one on show. The fixed angle set here is
  // undone by the pill's push in OnPhysicsStep.
  if (inside->IsCurrent()) {
    Boy()->StopMove();
    Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Roll);
    Boy()->MoveSystem()->direction = Glimkin::kRight;
    HeadBody()->fixedAngle = true;
  }
  mono_5_05B_A_Torch::PrepareToExitFromInside(kTorchesOut);
  inside->MoveCamera(inside->Helper("CameraViewLakeHelper")->Position(), 4, {.ease = Ease::easeInOutSine});
  co_await Seconds(3.6f);

  co_await animations->Play("get_dry");
  animations->StopAnimations();
  co_await Seconds(1);

  Run(Globals::ChangeLocalPositionToZero(Globals::musicObject, 2.5f));
  inside->MoveCamera(inside->Helper("CameraViewLakeSmallHelper2")->Position(), 2.5f,
                     {.ease = Ease::easeInOutSine, .forceMove = true, .narrowing = false, .toWorldPoint = true});
  co_await Seconds(4);

  co_await pondAnimations->Play("get_dry");
  pondAnimations->StopAnimations();
  co_await Seconds(1);

  // The first of the inside's torches is the lake's.
  inside->torches.front()->StopTorch(kTorchOut);
  co_await Seconds(2);
  // The shake is not waited for. Its 8 seconds outlast the 4, 2 and 1 that remain below, so it
  // carries on over the return to the main room.
  Shake(kShake, kShakeTime);
  co_await Seconds(4);
  MainRoom<scene_5_05B_Main>()->ReturnFromInside();
  co_await Seconds(2);
  Earwax()->ChangeState(item_5_05B_A_Blocker1_Earwax::State::Enabled);
  co_await Seconds(1);
  co_await EndOfFrame();
}

// The dry lake of a checkpoint: its last look at once, without the scene that led to it.
Sequence item_5_05B_A_AcidLake::RestoreEmptyStateCoroutine() {
  SpeedUpAnimation();
  // Must come before the change of state, because Empty_Enter reads it to skip the scene.
  restoring = true;
  ChangeState(State::Empty);
  animations->Once("get_dry");
  // The pond is not the lake's own wrapper, and dries as fast beside it.
  const float pondTimeScale = pondAnimations->GetTimeScale();
  pondAnimations->SetTimeScale(kAtOnce);
  pondAnimations->Once("get_dry");
  Earwax()->ChangeState(item_5_05B_A_Blocker1_Earwax::State::Enabled);
  co_await NextFrame();
  SlowDownAnimation();
  // The pond gets its own speed back only after the animation has ended; any sooner, the rest of
  // the drying would play visibly.
  co_await pondAnimations->ToEnd();
  pondAnimations->SetTimeScale(pondTimeScale);
  Boy()->MoveSystem()->direction = Glimkin::kRight;
}

DESCRIBE(item_5_05B_A_AcidLake, AItem) {
  FIELD(restoring);
  FIELD(logicEnabled);
  FIELD(timeInAcid);
  FIELD(timeInPondMiniBubbles);
  FIELD(deathInAcidInProgress);
  STATES(FullOfAcid, Empty);
}

// The bubbles

void mono_5_05B_A_AcidBubblesManager::OnCreate() {
  // A fresh count with each load, so that the pool lies just before the acid however often he has died.
  mono_5_05B_A_AcidBubble::acidBubbleID_Counter = 0;
  bubbles = FillPool<mono_5_05B_A_AcidBubble>(object, kBubble, kPoolSize);
  miniBubbles = FillPool<mono_5_05B_A_AcidMiniBubble>(object, kMiniBubble, kPoolSize);
}

void mono_5_05B_A_AcidBubblesManager::OnStart() {
  acidLake = Inside()->Item<item_5_05B_A_AcidLake>("AcidLake");
  // Gathers the points numbered from 1 up to the first missing number: with 1, 2 and 4 in the
  // level, only 1 and 2 are used.
  const auto collect = [this](std::string_view group, std::string_view name, std::vector<Ref<Object>>& into) {
    const Ref<Object> parent = acidLake->helpers[group];
    for (int i = 1;; ++i) {
      const Ref<Object> point = parent->FindChild(fmt::format("{}{}", name, i));
      if (!point) break;
      into.push_back(point);
    }
  };
  collect("PondBubbleHelpers", "PondBubbleHelper", pondHelpers);
  collect("LakeBubbleHelpers", "LakeBubbleHelper", lakeHelpers);
  pondTime = RandomTime();
  lakeTime = RandomTime();
}

void mono_5_05B_A_AcidBubblesManager::OnFrame() {
  // Until OnStart has found the lake there is nothing to ask. Once the lake is dry the timers
  // stand still, while bubbles already rising finish by themselves.
  if (!acidLake || !acidLake->IsIn(item_5_05B_A_AcidLake::State::FullOfAcid)) return;
  pondTime -= Time::Delta();
  if (pondTime < 0) {
    pondTime = RandomTime();
    Burst(pondHelpers);
  }
  lakeTime -= Time::Delta();
  if (lakeTime < 0) {
    lakeTime = RandomTime();
    Burst(lakeHelpers);
  }
}

// Two bubbles, and a third as often as not.
void mono_5_05B_A_AcidBubblesManager::Burst(const std::vector<Ref<Object>>& spawnPoints) {
  // Without this, a group with no points would be indexed at random below.
  if (spawnPoints.empty()) return;
  // The bound is drawn again on each pass, yet the count holds: passes 0 and 1 always run, pass 2
  // runs when the draw gives 1, and pass 3 never does, since the bound is 3 at most.
  for (int i = 0; i < 2 + Random::Index(2); ++i) {
    const Ref<mono_5_05B_A_AcidBubble> bubble = GetAcidBubble();
    if (!bubble) continue;
    const Ref<Object> at = spawnPoints[Random::Index(static_cast<int>(spawnPoints.size()))];
    bubble->StartBubble(at, {Random::Range(-0.5f, 0.5f), Random::Range(0, 0.2f), 0});
  }
}

Ref<mono_5_05B_A_AcidBubble> mono_5_05B_A_AcidBubblesManager::GetAcidBubble() const { return FirstFree(bubbles); }

Ref<mono_5_05B_A_AcidMiniBubble> mono_5_05B_A_AcidBubblesManager::GetAcidMiniBubble() const {
  return FirstFree(miniBubbles);
}

float mono_5_05B_A_AcidBubblesManager::RandomTime() { return Random::Range(0.6f, 1.5f); }

DESCRIBE(mono_5_05B_A_AcidBubblesManager, Component) {
  FIELD(pondTime);
  FIELD(lakeTime);
}

void mono_5_05B_A_AcidBubble::OnCreate() {
  acidBubbleID = acidBubbleID_Counter++;
  animations = object->Child(kBubbleMesh)->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  mesh = animations->meshRenderer;
  mesh->SetEnabled(false);
}

void mono_5_05B_A_AcidBubble::StartBubble(Ref<Object> spawnPoint, Vec3 offset) {
  // Replaces whatever z the caller gave: bubble 0 lies at the spawn point's own depth, bubble 3 at
  // 0.3 in front of it. Two bubbles on one point therefore never share a depth.
  offset.z = -kBubbleDepthStep * static_cast<float>(acidBubbleID);
  bubbling = Run(BubbleSequenceCoroutine(spawnPoint, offset));
}

Sequence mono_5_05B_A_AcidBubble::BubbleSequenceCoroutine(Ref<Object> spawnPoint, Vec3 offset) {
  // Comes before any wait, because a visible mesh is what marks the bubble as taken in the pool.
  mesh->SetEnabled(true);
  animations->SetStartPose();
  animations->SetTimeScale(Random::Range(0.4f, 0.6f));
  animations->Once(fmt::format("grow{}", 1 + Random::Index(5)));
  float remaining = animations->DurationToAnimationEnd();
  // The bubble is placed anew every frame, so it follows a spawn point that moves. While it pops,
  // it stays where it was last put.
  while (remaining > 0) {
    remaining -= Time::Delta();
    object->SetPosition(spawnPoint->Position() + offset);
    co_await NextFrame();
  }
  animations->SetTimeScale(Random::Range(0.4f, 0.6f));
  co_await animations->Play("pop");
  mesh->SetEnabled(false);
}

// A stopped sequence never reaches its own last line, so the mesh has to be hidden here, or the
// bubble would count as in use for good.
void mono_5_05B_A_AcidBubble::StopBubble() {
  bubbling.Stop();
  mesh->SetEnabled(false);
}

bool mono_5_05B_A_AcidBubble::IsInUse() const { return mesh && mesh->IsEnabled(); }

DESCRIBE(mono_5_05B_A_AcidBubble, Component) { FIELD(acidBubbleID); }

void mono_5_05B_A_AcidMiniBubble::OnCreate() {
  animations = object->Child(kBubbleMesh)->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  mesh = animations->meshRenderer;
  mesh->SetEnabled(false);
}

void mono_5_05B_A_AcidMiniBubble::StartMiniBubble(Vec3 position) {
  // Placed once and left there: unlike the larger bubbles, a small one does not follow anything as
  // it grows.
  object->SetPosition(position);
  bubbling = Run(BubbleSequenceCoroutine());
}

Sequence mono_5_05B_A_AcidMiniBubble::BubbleSequenceCoroutine() {
  mesh->SetEnabled(true);
  animations->SetStartPose();
  animations->SetTimeScale(Random::Range(1.2f, 1.7f));
  co_await animations->Play(fmt::format("grow{}", 1 + Random::Index(5)));
  animations->SetTimeScale(Random::Range(0.4f, 0.6f));
  co_await animations->Play("pop");
  mesh->SetEnabled(false);
}

void mono_5_05B_A_AcidMiniBubble::StopMiniBubble() {
  bubbling.Stop();
  mesh->SetEnabled(false);
}

bool mono_5_05B_A_AcidMiniBubble::IsInUse() const { return mesh && mesh->IsEnabled(); }

REGISTER(mono_5_05B_A_AcidMiniBubble, Component);

// The pill

void item_5_05B_A_Pill::RegisterItem() {
  sausage = Subroom("Subroom_E_Ear")->Item<item_5_05B_E_Sausage>("Sausage");
  animations->Loop("idle");
  onLogic.Add(this, &item_5_05B_A_Pill::VomitLogic);
}

void item_5_05B_A_Pill::VomitLogic() {
  if (Boy()->moveTypeEnum != AGlimkin::MoveTypeEnum::Vomit || vomitted) return;
  const Vec2 pill = helpers["VomitHelper"]->Position();
  const Vec2 head = Boy()->object->Position();
  // The time adds up over separate bouts, as nothing clears it when he moves aside: 0.6 seconds
  // now and a little over 0.4 later break the pill. It counts only while his head is above the
  // pill.
  if (pill.y < head.y && std::abs(head.x - pill.x) < kPillReach) vomitsTimer += Time::Delta();
  if (vomitsTimer > kPillBreaks) {
    // Keeps the next frame from breaking the pill again, and is also what the checkpoint stores.
    vomitted = true;
    RunLocked(VomitMeSequenceCoroutine());
  }
}

Sequence item_5_05B_A_Pill::VomitMeSequenceCoroutine() {
  Disable();
  blow = true;
  animations->Once("break");
  // The lake's long scene is not awaited, so the pill's own breaking plays out beside it.
  Inside()->Item<item_5_05B_A_AcidLake>("AcidLake")->ChangeState(item_5_05B_A_AcidLake::State::Empty);
  co_await animations->ToEnd();
  animations->StopAnimations();
  Hints()->ForgetDream2(kHintPill);
}

// Once the bouts are over, the burst throws him, spinning.
void item_5_05B_A_Pill::OnPhysicsStep() {
  // The push waits here, step after step, until the sausage reports no more vomiting; then it is
  // given once and the flag cleared.
  if (!blow || sausage->sausageVommitingInProgress) return;
  const Ref<Body2D> body = HeadBody();
  // With the angle still fixed, the torque would not turn him.
  body->fixedAngle = false;
  body->AddTorque(Time::Delta() * -kPillPush);
  body->AddForce({Time::Delta() * kPillPush, 0});
  blow = false;
}

void item_5_05B_A_Pill::OnDeserialized() {
  if (vomitted) RunRestoring(this, RestoreSequenceCoroutine());
}

Sequence item_5_05B_A_Pill::RestoreSequenceCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("break");
  SlowDownAnimation();
  const Ref<item_5_05B_A_AcidLake> lake = Inside()->Item<item_5_05B_A_AcidLake>("AcidLake");
  // Run on the lake, so the sequence belongs to the lake and not to the pill, which only waits for
  // it.
  co_await lake->Run(lake->RestoreEmptyStateCoroutine());
}

DESCRIBE(item_5_05B_A_Pill, AItem) {
  STORED(vomitted);
  FIELD(vomitsTimer);
  FIELD(blow);
}

// The stream

void mono_5_05B_A_Vomits::OnCreate() {
  animations = object->Get<AnimationsFramework>();
  // The head's own collider: its slide and bounce change while he vomits, and nothing else shares them.
  gkPhysicsMaterial = World::Get("GlimkinRollInside_A_5_05B")->Get<CircleCollider2D>();
}

void mono_5_05B_A_Vomits::OnStart() {
  if (const Ref<Renderer> stream = Stream()) stream->SetEnabled(false);
}

Ref<Renderer> mono_5_05B_A_Vomits::Stream() const {
  animations->LookForSkeletonAnimation();
  return animations->meshRenderer;
}

void mono_5_05B_A_Vomits::StartVomiting() {
  // The stream stays hidden until the first hit point is known; shown now, it would appear at its
  // old place and length.
  postponeShowing = true;
  gkPhysicsMaterial->friction = kVomitFriction;
  gkPhysicsMaterial->bounce = kVomitBounce;
}

void mono_5_05B_A_Vomits::UpdateVomiting(Vec3 hitPoint) {
  // A height of exactly zero is taken as no hit, and the stream keeps its last place and length.
  if (hitPoint.y == 0) return;
  if (std::exchange(postponeShowing, false)) {
    Stream()->SetEnabled(true);
    animations->Loop("loop");
  }
  const Vec3 head = Boy()->object->Position();
  // The stream's origin goes to the point it strikes, and slightly behind the head, since a
  // smaller z is nearer the camera.
  object->SetPosition({hitPoint.x, hitPoint.y, head.z + kStreamDepth});
  const Vec3 scale = object->LocalScale();
  // Stretched to span from the hit point to the head: a gap of 3 gives a scale of 3 / kUnitLength.
  // Width and depth keep their values.
  object->SetLocalScale({scale.x, std::abs(head.y - hitPoint.y) / kUnitLength, scale.z});
}

// The collider gets the fixed rolling values back, not remembered ones, so a change to its
// friction or bounce in the level would be lost after the first bout.
void mono_5_05B_A_Vomits::StopVomiting() {
  Stream()->SetEnabled(false);
  animations->StopAnimations();
  gkPhysicsMaterial->friction = kRollFriction;
  gkPhysicsMaterial->bounce = kRollBounce;
}

DESCRIBE(mono_5_05B_A_Vomits, Component) { FIELD(postponeShowing); }
