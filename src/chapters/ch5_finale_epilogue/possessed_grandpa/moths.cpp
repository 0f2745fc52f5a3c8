/*
 * Puts a swarm to sleep, sends it after the head and drops it dead. Each moth has its own
 * coroutines for sleep, flight and fall, whose handles sit in three lists that share the index of
 * moths; BindMoths sizes them and must run before any of those coroutines starts. During an attack
 * one more coroutine moves the whole swarm and writes the head's place into each moth's
 * globalTarget, which that moth's flight reads to steer. A spell of nearness to the head adds up
 * to its death.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"

#include <cmath>
#include <numbers>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"

namespace {

using State = npc_5_05B_A_Moths::State;

// Under them, a head this near their height wakes them.
constexpr float kAwareHeight = 4;
// The swarm's speed, how near it hurts and for how long in all before he dies.
constexpr float kSwarmSpeed = 10;
constexpr float kHurtDistance = 5;
constexpr float kHurtToDeath = 4;
constexpr float kTakeOffDelay = 0.3f;
constexpr float kTakeOffSpread = 0.3f;
constexpr float kTakeOffDrift = 0.7f;
// A fallen moth speeds up to this.
constexpr float kFallAcceleration = 32;
constexpr float kFallSpeed = 16;

float DistanceXY(Vec3 a, Vec3 b) { return glm::length(Vec2(a) - Vec2(b)); }

Vec2 Heading(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians)};
}

// A head without the dirt component counts as clean.
bool IsDirty() {
  const Ref<mono_5_05B_A_GlimkinDirty> dirt = Boy()->object->Find<mono_5_05B_A_GlimkinDirty>();
  return dirt && dirt->dirtInProgress;
}

}  // namespace

void npc_5_05B_A_Moths::AwakeItem() {}

void npc_5_05B_A_Moths::RegisterItem() {
  awareLeftHelper = helpers["MothsAwareHelperLeft"]->Position();
  awareRightHelper = helpers["MothsAwareHelperRight"]->Position();
  // On a load the list comes from the saved state, so clearing it here would lose each moth's
  // stored flags; only a fresh scene builds one entry per mesh.
  if (!scene->isLoadingGame) {
    moths.clear();
    for (const auto& [name, mesh] : meshes) moths.push_back({.gameObject = mesh});
  }
  BindMoths();
  onLogic.Add(this, &npc_5_05B_A_Moths::OnLogic);
  onSceneStartAfterFade.Add(this, &npc_5_05B_A_Moths::OnSceneStartAfterFade);
}

// Leaves one empty handle per moth in all three lists. Whatever still runs is stopped first,
// because assign overwrites the handles and nothing could stop those coroutines through them
// afterwards.
void npc_5_05B_A_Moths::BindMoths() {
  BindToMeshes(moths, meshes, "Moths");
  for (auto* runs : {&sleeps_, &flights_, &falls_}) {
    for (SequenceHandle& running : *runs) running.Stop();
    runs->assign(moths.size(), {});
  }
}

// Both the scene's start and a restore come here, so an earlier sleep is stopped before a new one
// starts; otherwise two loops would drive one moth's animations.
void npc_5_05B_A_Moths::StartSleepSequences() {
  for (std::size_t i = 0; i < moths.size(); ++i) {
    sleeps_[i].Stop();
    sleeps_[i] = Run(StartSequenceCoroutine(i));
  }
}

void npc_5_05B_A_Moths::OnSceneStartAfterFade() {
  StartSleepSequences();
  ChangeState(State::Idle);
}

void npc_5_05B_A_Moths::OnDeserialized() {
  BindMoths();
  StartSleepSequences();
}

// A clean head under them, between the two helpers and near their height.
void npc_5_05B_A_Moths::OnLogic() {
  if (dead || flyToKillGlimkinInProgress || !Boy()) return;
  const Vec3 head = Boy()->object->Position();
  if (head.x <= awareLeftHelper.x || head.x >= awareRightHelper.x) return;
  // The right helper alone gives the height for both ends. With it at y = 10, a head at 6.5 wakes
  // them and one at 6 does not.
  if (std::abs(head.y - awareRightHelper.y) >= kAwareHeight || IsDirty()) return;
  attack_ = Run(FlyToKillGlimkinToSequenceCoroutine());
}

Sequence npc_5_05B_A_Moths::LightGlimAttracted_Enter() {
  attack_.Stop();
  attack_ = Run(FlyToKillGlimkinToSequenceCoroutine());
  co_return;
}

Sequence npc_5_05B_A_Moths::FlyToKillGlimkinToSequenceCoroutine() {
  scene->Item("IntestineSmall")->Disable();
  if (Boy()->MoveSystem()->targetItem) Boy()->StopMove();
  flyToKillGlimkinInProgress = true;
  float hurt = 0;
  for (std::size_t i = 0; i < moths.size(); ++i) {
    flights_[i].Stop();
    flights_[i] = Run(ChaoticFlySequenceCoroutine(i, false, kTakeOffDelay));
  }
  co_await Seconds(kTakeOffDelay);

  Vec3 position = object->LocalPosition();
  bool hurting = false;
  for (;; co_await NextFrame()) {
    const Vec3 target = Boy()->object->LocalPosition();
    const Vec2 way = Vec2(target) - Vec2(position);
    // A swarm exactly on the head has no direction to normalize, and dividing by that zero length
    // would spoil its position for good.
    if (glm::length(way) > 0) {
      const Vec2 step = glm::normalize(way) * kSwarmSpeed * Time::Delta();
      position += Vec3(step, 0);
    }
    object->SetLocalPosition(position);
    // The time near the head adds up over the whole attack and is not reset when he gets away: 3
    // seconds, an escape and a little over 1 second more kill him. The flag set by the death
    // sequence closes this branch.
    if (!deathWithMothsInProgress && DistanceXY(Boy()->object->Position(), object->Position()) < kHurtDistance) {
      if (!std::exchange(hurting, true)) Boy()->ShownAnimations()->Loop("moth_hurt");
      hurt += Time::Delta();
      if (hurt > kHurtToDeath) RunLocked(DeathWithMothsSequenceCoroutine());
    }
    // The flights pick this up the next time they choose a target.
    for (Moth& moth : moths) moth.globalTarget = target;
  }
}

Sequence npc_5_05B_A_Moths::DeathWithMothsSequenceCoroutine() {
  deathWithMothsInProgress = true;
  Boy()->StopMove();
  // Started without waiting for it, so the game over runs alongside the death animation.
  RunLocked(Boy()->StartGameOverSequenceCoroutine());
  co_await BoyPlays("death_moths");
  BoyLoops("death_moths_loop");
}

// After a drift out along its heading it flutters about its anchor, and then after the head.
Sequence npc_5_05B_A_Moths::ChaoticFlySequenceCoroutine(std::size_t i, bool /*sleep*/, float delay) {
  if (moths[i].chaoticFly) co_return;
  const Ref<Object> moth = moths[i].gameObject;
  Vec3 start = moths[i].orginalStartPos;
  Vec3 target = start;
  Vec3 current = start;
  float angle = moth->LocalRotation();
  float targetAngle = angle;
  float turnRate = 0;
  const float speed = Random::Range(5.f, 15.f);
  // With the usual delay of 0.3 each moth waits between 0 and 0.6 seconds, so some drift off
  // before the swarm itself starts to move. A delay of 0 or less skips the loop, and with it the
  // division by delay.
  delay += Random::Range(-kTakeOffSpread, kTakeOffSpread);
  for (float remaining = delay; remaining > 0; co_await NextFrame()) {
    remaining -= Time::Delta();
    // Eases out from 0 to kTakeOffDrift, slowly at first: halfway through the delay the sine is
    // 0.707 and the moth has drifted about 0.2 of its 0.7 units.
    const float drift = kTakeOffDrift * (1 - std::sin(remaining * (std::numbers::pi_v<float> / 2) / delay));
    moth->SetLocalPosition(start + Vec3(drift * Heading(angle), 0));
  }

  // The end of the drift becomes the anchor. As target equals current, the first pass below finds
  // a distance of 0 and chooses a real target at once.
  start = target = current = moth->LocalPosition();
  moths[i].chaoticFly = true;
  moths[i].animations->SetStartPose();
  moths[i].animations->Loop("fly");
  for (;; co_await NextFrame()) {
    const float d = DistanceXY(current, target);
    // A target is replaced once it is reached, but also while it is more than 1 unit off, so a
    // moth far from the head keeps correcting its aim frame after frame.
    if (d < 0.1f || d > 1) {
      turnRate = Random::Range(4.f, 8.f);
      const float r = Random::Range(0.5f, 1.f);
      const Vec3 world = moth->Position();
      const Vec3 aim = moths[i].globalTarget;
      Vec2 heading;
      // A moth already at the head has no useful heading towards it, so it takes a random point
      // 0.5 to 1 unit from its anchor instead.
      if (DistanceXY(aim, world) < 0.1f) {
        const float a = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
        target = start + Vec3(r * std::cos(a), r * std::sin(a), 0);
        heading = Vec2(target) - Vec2(current);
      } else {
        const float cameraX = scene->cameraPosition.x;
        target = start + (aim - world) + Vec3(cameraX, 0, 0);
        heading = Vec2(aim.x - world.x + cameraX, aim.y - world.y);
      }
      targetAngle = glm::degrees(std::atan2(heading.y, heading.x));
    }
    // Each frame closes a share of the remaining turn: at a rate of 5 and a frame of 0.02 seconds,
    // a tenth of it, 9 degrees out of 90. The moth then moves along its own angle and not straight
    // at the target, which bends its path into curves.
    angle = LerpAngle(angle, targetAngle, Time::Delta() * turnRate);
    current += Vec3(speed * Time::Delta() * Heading(angle), 0);
    moth->SetLocalPosition(Vec3(Vec2(current), moth->LocalPosition().z));
    moth->SetLocalRotation(angle);
  }
}

// It sleeps where it is, and twitches now and then.
Sequence npc_5_05B_A_Moths::StartSequenceCoroutine(std::size_t i) {
  const Ref<AnimationsFramework> animations = moths[i].animations;
  // The take-off drift starts from this point; without it the moth would jump to the swarm's
  // origin.
  moths[i].orginalStartPos = moths[i].gameObject->LocalPosition();
  animations->Loop("sleep");
  while (true) {
    while (animations->IsPlaying("sleep")) {
      co_await RandomSeconds(10, 30);
      // Asked again after the long wait, and once more after the twitch, because a flight or a
      // fall may have changed the animation meanwhile, and going back to "sleep" would override
      // it.
      if (animations->IsPlaying("sleep")) {
        animations->Once(Random::Index(2) == 0 ? "sleep_twitch" : "sleep_twitch2");
        co_await animations->ToEnd();
        if (animations->IsPlaying("sleep_twitch") || animations->IsPlaying("sleep_twitch2")) animations->Loop("sleep");
      }
      co_await NextFrame();
    }
    co_await animations->ToEnd();
    co_await NextFrame();
  }
}

// They stay asleep where they are, but a head beneath them no longer wakes them.
void npc_5_05B_A_Moths::WaitForDeath_Enter() { dead = true; }

void npc_5_05B_A_Moths::FallingDead_Enter() { RestoreDeadMoths(); }

void npc_5_05B_A_Moths::RestoreDeadMoths() {
  dead = true;
  const Vec3 ground = helpers["GroundHelper"]->Position();
  for (std::size_t i = 0; i < moths.size(); ++i) {
    falls_[i].Stop();
    falls_[i] = Run(FallSequence(i, ground));
  }
}

Sequence npc_5_05B_A_Moths::FallSequence(std::size_t i, Vec3 ground) {
  co_await RandomSeconds(0, 2);
  // Each moth gets a floor of its own, up to 0.25 above or below the helper, so the dead do not
  // lie in one line. One that is already lower plays its death without moving.
  const float floor = ground.y + Random::Range(-0.25f, 0.25f);
  moths[i].animations->Once("death" + std::to_string(1 + Random::Index(3)));
  const Ref<Object> moth = moths[i].gameObject;
  for (float speed = 0; moth->Position().y > floor; co_await NextFrame()) {
    // Full speed comes after 0.5 seconds, about 4 units down.
    speed = std::min(speed + kFallAcceleration * Time::Delta(), kFallSpeed);
    const Vec3 at = moth->Position();
    moth->SetPosition(Vec3(at.x, at.y - speed * Time::Delta(), at.z));
  }
}

// The resting place is not stored, since the sleep sequence records it anew.
DESCRIBE_RECORD(npc_5_05B_A_Moths::Moth) {
  STORED(chaoticFly);
  STORED(globalTarget);
}

DESCRIBE(npc_5_05B_A_Moths, AItem) {
  STORED(moths);
  FIELD(dead);
  FIELD(flyToKillGlimkinInProgress);
  FIELD(deathWithMothsInProgress);
  STATES(Idle, LightGlimAttracted, WaitForDeath, FallingDead);
}
