/*
 * Drives the swarm as a state machine whose Enter sequences start the flights. A bark leads to
 * LightWindowAttracted, and from there TimerSequenceCoroutine polls the lamp's and the right
 * mound's static flags and picks the next state. Movement has two layers: GroupFlight and
 * TrapFlight move the swarm's object, while one Flutter per moth moves its body in the swarm's
 * space. The layers talk through the Moth record: globalTarget, state and gotoSleep carry the
 * orders, and clearing chaoticFly calls a flutter to its end. BindMoths has to size the handle
 * lists before a cycle or flutter is started by index.
 */
#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/mounds.h"
#include "engine/physics/physics.h"

namespace {

using State = npc_5_02_Moths::State;

constexpr char kThought[] = "image_5_02_thought_moths";
constexpr char kTrapHint[] = "image_5_02B_hint03_moths_to_glimkin";
constexpr char kTrapCheckpoint[] = "TrapMoths";
// The snot of the right mound, which the moths' rays look for.
constexpr int kTrapLayer = 15;

// Seconds a unit of the swarm's way, and of the flight into the mound.
constexpr float kFlightTimePerUnit = 0.2f;
// A way of 4 units takes 1.2 seconds into the mound, against 0.8 between the lights.
constexpr float kTrapFlightTimePerUnit = 0.3f;
// After the bark: the wait before they wake, and their first flight's delay.
constexpr float kBarkToWake = 0.5f;
constexpr float kWindowDelay = 0.5f;
// Least time at a light, and how long the window holds them without the lamp.
constexpr float kLeastAtLight = 2;
constexpr float kWindowTimeOut = 5;
// Back home, the swarm may be barked at again after this.
constexpr float kAwakeAgain = 2.2f;
constexpr float kTakeOffLift = 0.7f;

Vec2 Heading(float degrees) { return Rotated(Vec2(1, 0), degrees); }

// Depth is left out, so two places that differ only in z are 0 apart and a flight between them is
// a plain placement.
float DistanceXY(Vec3 a, Vec3 b) { return glm::length(Vec2(a) - Vec2(b)); }

// An integer from 0 to count - 1.
int Draw(int count) { return Random::Index(count); }

}  // namespace

void npc_5_02_Moths::AwakeItem() {
  inSnottyTrap = false;
  myStandHelper = World::Create("StandHelper_Moths", object);
}

void npc_5_02_Moths::RegisterItem() {
  // While a save is loaded the stored list is kept as it is, and OnDeserialized binds it instead.
  if (!LevelSerializer::IsDeserializing) {
    moths.clear();
    for (const auto& [name, mesh] : meshes) moths.push_back({.gameObject = mesh});
    BindMoths();
    // Where each sleeps, in case a checkpoint comes before the room has faded in.
    for (Moth& moth : moths) moth.orginalStartPos = moth.gameObject->LocalPosition();
  }
  ChangeState(State::Idle);
  onLogic.Add(this, &npc_5_02_Moths::OnLogic);
  onTarget.Add(this, &npc_5_02_Moths::OnTarget);
  onSceneStartAfterFade.Add(this, &npc_5_02_Moths::OnSceneStartAfterFade);
}

// Ties the records to their meshes and gives both handle lists one slot per moth, so that one
// index serves all three. Running coroutines are stopped first, because once their handles are
// overwritten nothing here could reach them.
void npc_5_02_Moths::BindMoths() {
  BindToMeshes(moths, meshes, "Moths");
  for (SequenceHandle& running : cycles_) running.Stop();
  for (SequenceHandle& running : flutters_) running.Stop();
  cycles_.assign(moths.size(), {});
  flutters_.assign(moths.size(), {});
}

Vec3 npc_5_02_Moths::HelperPlace(std::string_view helper) const { return scene->Helper(helper)->Position(); }

// Each return from a close-up raises this too; the homes and the cycles are taken only once, or a moth that flies
// would be sent to sleep where it is and find its home there.
void npc_5_02_Moths::OnSceneStartAfterFade() {
  if (sleepStarted_) return;
  for (Moth& moth : moths) {
    moth.orginalStartPos = moth.gameObject->LocalPosition();
    moth.orginalRoation = Vec3(0, 0, moth.gameObject->LocalRotation());
  }
  StartSleepCycles();
}

// Also run on a restore, where setting the flag makes a later OnSceneStartAfterFade return early
// and keeps the stored homes. A slot may still hold an earlier cycle, sleeping or trapped, so that
// is stopped before the new one starts; two cycles would fight over one puppet.
void npc_5_02_Moths::StartSleepCycles() {
  sleepStarted_ = true;
  for (std::size_t i = 0; i < moths.size(); ++i) {
    cycles_[i].Stop();
    cycles_[i] = Run(SleepCycle(i));
  }
}

// Runs on even while the moth flies: the checks for "sleep" then fail and it idles from frame to
// frame. Once Flutter loops "sleep" again, the twitches resume by themselves.
Sequence npc_5_02_Moths::SleepCycle(std::size_t i) {
  const Ref<AnimationsFramework> animations = moths[i].animations;
  animations->Loop("sleep");
  while (true) {
    if (animations->IsPlaying("sleep")) {
      co_await RandomSeconds(10, 30);
      // Asked again because the moth may have been woken during the wait of 10 to 30 seconds, and
      // a twitch would then replace its flight animation.
      if (animations->IsPlaying("sleep")) animations->Once(Draw(2) == 1 ? "sleep_twitch2" : "sleep_twitch");
    }
    co_await animations->ToEnd();
    // Goes back to sleep only out of a twitch, so an animation that Flutter started in the
    // meantime is left alone.
    if (animations->IsPlaying("sleep_twitch") || animations->IsPlaying("sleep_twitch2")) animations->Loop("sleep");
    co_await NextFrame();
  }
}

// Returns a place to fly to only when the dog is too far off to bark. With an item pinned the boy
// refuses, and within range the bark starts right here, so both of those return null.
Ref<Object> npc_5_02_Moths::GetStandHelper() {
  if (CursorManager::pinnedItem) {
    Boy()->BetterNot(Ref<AItem>(this));
    return nullptr;
  }
  const Ref<Glimkin> dog = Globals::devirez;
  const Vec3 here = object->Position();
  const Vec3 dogAt = dog->object->Position();
  const int facing = here.x > dogAt.x ? Glimkin::kRight : Glimkin::kLeft;
  if (DistanceXY(here, dogAt) > barkingDistance) {
    // The helper goes on the line from the swarm to the dog, 4 units from the swarm: a dog 10
    // units to the right comes in to 4 units on that same side. The distance is over 4 here, so
    // the vector can be normalized.
    const Vec2 away = glm::normalize(Vec2(dogAt) - Vec2(here));
    myStandHelper->SetPosition(Vec3(Vec2(here) + away * barkingDistance, here.z));
    const Vec2 scale = myStandHelper->LocalScale();
    // Taking the absolute value first keeps a flip from an earlier call from being flipped back;
    // only facing decides the sign.
    myStandHelper->SetLocalScale(Vec2(std::abs(scale.x) * facing, scale.y));
    return myStandHelper;
  }
  dog->Face(facing);
  OnTarget();
  return nullptr;
}

void npc_5_02_Moths::OnTarget() { RunLocked(BarkSequenceCoroutine()); }

Sequence npc_5_02_Moths::BarkSequenceCoroutine() {
  // Stops a second bark while they are awake. Enable follows when GroupFlight has brought them
  // home, or on a restore that puts them back to sleep.
  Disable();
  const Ref<AnimationsFramework> dog = Globals::devirez->ShownAnimations();
  dog->Once("bark");
  co_await Seconds(kBarkToWake);
  ChangeState(State::LightWindowAttracted);
  co_await dog->ToEnd();
  dog->SetStartPose();
  dog->Loop("fly_happy");
}

Sequence npc_5_02_Moths::LightWindowAttracted_Enter() {
  for (const Moth& moth : moths) moth.gameObject->SetLocalPosition(Vec3(0, 0, moth.gameObject->LocalPosition().z));
  flight_.Stop();
  flight_ = Run(GroupFlight(HelperPlace("MothWindow"), false, kWindowDelay));
  // One timer serves the stay at the window and at the lamp, so it is started here and not again
  // by the lamp's Enter.
  if (!timerInProgress) timer_ = Run(TimerSequenceCoroutine());
  co_return;
}

Sequence npc_5_02_Moths::LightGlimAttracted_Enter() {
  flight_.Stop();
  flight_ = Run(GroupFlight(HelperPlace("MothLightGlim"), false, 0));
  co_return;
}

Sequence npc_5_02_Moths::Return_Enter() {
  flight_.Stop();
  flight_ = Run(GroupFlight(HelperPlace("MothStart"), true, 0));
  co_return;
}

Sequence npc_5_02_Moths::SnottyTrap_Enter() {
  // On a restore of a caught swarm inTrap is already set, so entering the state starts no flight.
  if (inTrap) co_return;
  flight_.Stop();
  flight_ = Run(TrapFlight(HelperPlace("MothSnottyTrap")));
}

// Decides when the swarm moves on. Below zero, minTimeout acts as an open gate: a lamp lit after 1
// second draws them at 2 seconds, one lit after 3 seconds draws them in that frame, and with no
// lamp they turn home after 5. At the lamp there is no time limit; they wait there until the mound
// is lit.
Sequence npc_5_02_Moths::TimerSequenceCoroutine() {
  for (Moth& moth : moths) {
    moth.animations->SetTimeScale(Random::Range(0.4f, 0.6f));
    moth.animations->Once("shriek");
  }
  timerInProgress = true;
  float windowTimeOut = kWindowTimeOut;
  minTimeout = kLeastAtLight;
  while (true) {
    minTimeout -= Time::Delta();
    if (minTimeout < 0) {
      if (IsIn(State::LightWindowAttracted) && item_5_02_Lamp::lighting) {
        minTimeout = kLeastAtLight;
        ChangeState(State::LightGlimAttracted);
      } else if (IsIn(State::LightGlimAttracted) && item_5_02_SnotMoundRight::globalLightedByHead) {
        minTimeout = kLeastAtLight;
        ChangeState(State::SnottyTrap);
        timerInProgress = false;
        co_return;
      }
    }
    if (IsIn(State::LightWindowAttracted)) {
      windowTimeOut -= Time::Delta();
      if (windowTimeOut < 0) {
        ChangeState(State::Return);
        timerInProgress = false;
        co_return;
      }
    }
    co_await NextFrame();
  }
}

// Moves the swarm's object and, on the way home, ends the flutters and enables the item again. The
// flutters are requested before the wait, so the take-off fills the delay.
Sequence npc_5_02_Moths::GroupFlight(Vec3 target, bool gotoStart, float delay) {
  StopBubble(kThought);
  if (!gotoStart) object->SetZ(target.z);
  for (std::size_t i = 0; i < moths.size(); ++i) RequestFlutter(i, gotoStart, delay);
  co_await Seconds(delay);

  const Vec3 start = object->Position();
  const float flightTime = DistanceXY(start, target) * kFlightTimePerUnit;
  // Already there in the plane: the loop below is skipped, and with it a division by zero.
  if (flightTime <= 0) object->SetPosition(target);
  for (float time = 0; time < flightTime;) {
    time += Time::Delta();
    // The last frame usually overshoots the flight time; capping the ratio at 1 makes the swarm
    // end exactly on the target.
    object->SetPosition(start + (target - start) * Eased(Ease::easeInOutSine, std::min(time / flightTime, 1.f)));
    for (Moth& moth : moths) moth.globalTarget = target;
    co_await NextFrame();
  }

  if (!gotoStart) {
    object->SetZ(target.z);
    co_return;
  }
  // Lets the moths settle one by one: each Flutter sees this, flutters on for up to 2 seconds of
  // its own and then goes home. The wait that follows is longer than that.
  for (Moth& moth : moths) moth.chaoticFly = false;
  co_await Seconds(kAwakeAgain);
  Enable();
}

// A moth already in the air just gets new orders, which its running Flutter reads from the record,
// so it turns without a new take-off. One that rests or is still walking home has its old flutter
// stopped and starts afresh.
void npc_5_02_Moths::RequestFlutter(std::size_t i, bool sleep, float delay) {
  Moth& moth = moths[i];
  StopBubble(kThought);
  moth.state = GetState<State>();
  moth.gotoSleep = sleep;
  if (moth.chaoticFly) return;
  flutters_[i].Stop();
  flutters_[i] = Run(Flutter(i, delay));
}

// One moth's flight from take-off to its end in the mound or at home. It fetches the record by
// index again after a wait, which is how new orders reach it in mid-flight.
Sequence npc_5_02_Moths::Flutter(std::size_t i, float delay) {
  const Ref<Object> body = moths[i].gameObject;
  const Ref<AnimationsFramework> animations = moths[i].animations;
  {
    Moth& moth = moths[i];
    moth.startPos = moth.targetPos = moth.orginalStartPos;
  }
  Vec3 p = moths[i].orginalStartPos;
  float heading = body->LocalRotation();
  float targetAngle = heading;
  float turnRate = 0;
  const float speed = Random::Range(5, 15);
  bool atStart = false;
  float trapTimer = 0;
  float settle = Random::Range(0, 2);
  // Spreads the departures by up to 0.3 seconds either way. A delay of 0 can turn negative here;
  // the take-off then gives a lift of 0 and ends at once.
  delay += Random::Range(-0.3f, 0.3f);

  // Take-off: it slides up along its heading while the delay runs.
  for (float remaining = delay;;) {
    // Rises from 0 to 0.7 as the remaining time runs out: with a delay of 0.6 and 0.3 left, the
    // sine is 0.707 and the lift about 0.2. The test for 0 guards the division.
    const float lift =
        delay == 0 ? 0 : (1 - std::sin(remaining * (std::numbers::pi_v<float> / 2) / delay)) * kTakeOffLift;
    body->SetLocalPosition(moths[i].startPos + Vec3(Heading(heading) * lift, 0));
    if (remaining <= 0) break;
    co_await NextFrame();
    remaining -= Time::Delta();
  }

  p = body->LocalPosition();
  moths[i].startPos = moths[i].targetPos = p;
  // From here on RequestFlutter leaves this coroutine running.
  moths[i].chaoticFly = true;
  StopBubble(kThought);
  animations->SetStartPose();
  animations->Loop("fly");

  Vec2 step{1, 0};
  while (true) {
    Moth& moth = moths[i];
    const Vec3 world = body->Position();
    // A new aim is taken when the last one is reached or more than 1 unit off; in between, the
    // moth holds its course. During a long approach it therefore aims afresh in each frame.
    if (const float d = DistanceXY(p, moth.targetPos); d < 0.1f || d > 1) {
      turnRate = Random::Range(4, 8);
      // Scaled by the frame time: at 60 frames a second the radius is about 0.17 to 0.33 units. In
      // the trap it is 0, which makes the anchor itself the aim.
      const float radius = moth.state == State::SnottyTrap ? 0 : Random::Range(0.5f, 1) * 20 * Time::Delta();
      Vec2 direction;
      // At the swarm's goal the moth circles its anchor; elsewhere it heads for the goal from its
      // own place in the world.
      if (DistanceXY(moth.globalTarget, world) < 0.1f) {
        const float a = Random::Range(0, 2 * std::numbers::pi_v<float>);
        moth.targetPos = Vec3(Vec2(moth.startPos) + radius * Vec2(std::cos(a), std::sin(a)), moth.targetPos.z);
        direction = Vec2(moth.targetPos - p);
      } else {
        direction = Vec2(moth.globalTarget) - Vec2(world);
        moth.targetPos = Vec3(Vec2(moth.startPos) + direction, moth.targetPos.z);
      }
      targetAngle = AngleOf(direction);
    }
    // Turns only a fraction of the way per frame, about 7 to 13 percent at 60 frames a second, so
    // the moth swings past its aim in curves.
    heading = LerpAngle(heading, targetAngle, Time::Delta() * turnRate);
    step = speed * Time::Delta() * Heading(heading);
    p += Vec3(step, 0);
    body->SetLocalPosition(p);

    if (moth.state == State::SnottyTrap) {
      trapTimer += Time::Delta();
      // At least half a second lies between two rays, and after that each frame has an even chance
      // (0 to 49 out of 0 to 99), so the moths don't all test together.
      if (trapTimer > 0.5f && Draw(100) <= 49) {
        trapTimer = 0;
        // A frame of zero length gives a zero step, which has no direction; the heading stands in
        // for it.
        const Vec2 along = glm::length(step) > 0 ? Normalized(step) : Heading(heading);
        if (Physics::Ray(Vec2(body->Position()), along, 0.5f, MaskOf(kTrapLayer))) {
          scene->Item("SnotMoundRight")->animations->Once("hit");
          // Leaves the body where the ray met the snot, and tells TrapFlight to stop the swarm.
          moth.chaoticFly = false;
          co_return;
        }
      }
    } else if (moth.gotoSleep && !moth.chaoticFly) {
      settle -= Time::Delta();
      if (settle < 0) atStart = true;
    }
    body->SetLocalRotation(heading);
    co_await NextFrame();
    if (!moths[i].chaoticFly && atStart) break;
  }

  // The walk home.
  if (moths[i].gotoSleep) {
    animations->SetStartPose();
    animations->Loop("sleep");
  }
  if (moths[i].state == State::SnottyTrap) co_return;
  moths[i].targetPos = moths[i].orginalStartPos;
  turnRate = Random::Range(8, 10);
  const float walkSpeed = Random::Range(2.5f, 5);
  // Walks for at most 1.5 seconds and stops within 0.12 units of home, without snapping onto it.
  for (float walk = 1.5f; walk > 0;) {
    walk -= Time::Delta();
    targetAngle = AngleOf(Vec2(moths[i].targetPos - p));
    heading = LerpAngle(heading, targetAngle, Time::Delta() * turnRate);
    p += Vec3(walkSpeed * Time::Delta() * Heading(heading), 0);
    body->SetLocalPosition(p);
    if (DistanceXY(p, moths[i].targetPos) < 0.12f) co_return;
    body->SetLocalRotation(heading);
    co_await NextFrame();
  }
}

// Flies at an even pace, with the depth of the trap taken on from the start. The trapped cycles
// replace the sleep cycles before the first step, and they also hand the goal to the moths.
Sequence npc_5_02_Moths::TrapFlight(Vec3 target) {
  ForgetHint(kTrapHint);
  const Vec3 trap = target;
  if (inSnottyTrap) {
    object->SetPosition(trap);
  } else {
    for (std::size_t i = 0; i < moths.size(); ++i) RequestFlutter(i, false, 0);
  }
  inSnottyTrap = true;
  Disable();
  const Vec3 start(Vec2(object->Position()), trap.z);
  const float flightTime = DistanceXY(start, trap) * kTrapFlightTimePerUnit;
  if (flightTime <= 0) object->SetPosition(trap);
  StartTrappedCycles(target);
  for (float time = 0; time < flightTime;) {
    time += Time::Delta();
    object->SetPosition(start + (trap - start) * std::min(time / flightTime, 1.f));
    // The bodies are placed in the swarm's space, so moving the swarm further would drag a caught
    // moth along. The first one caught ends the flight.
    if (std::ranges::any_of(moths, [](const Moth& moth) { return !moth.chaoticFly; })) co_return;
    co_await NextFrame();
  }
}

void npc_5_02_Moths::StartTrappedCycles(Vec3 target) {
  for (std::size_t i = 0; i < moths.size(); ++i) {
    cycles_[i].Stop();
    cycles_[i] = Run(TrappedCycle(i));
    moths[i].globalTarget = target;
  }
}

Sequence npc_5_02_Moths::TrappedCycle(std::size_t i) {
  const Ref<AnimationsFramework> animations = moths[i].animations;
  animations->Loop("trapped");
  co_await animations->Play("shriek2");
  while (true) {
    animations->Loop("trapped");
    co_await RandomSeconds(10, 30);
    co_await animations->Play("shriek2");
  }
}

// RequestFlutter writes a moth's state when it is sent off, so inTrap is set once the whole swarm
// has been sent to the mound, not when the last ray hits.
void npc_5_02_Moths::OnLogic() {
  for (const Moth& moth : moths) {
    if (moth.state != State::SnottyTrap) return;
  }
  inTrap = true;
  if (trapSaveStarted_) return;
  trapSaveStarted_ = true;
  Run(SaveTrapMoths());
}

Sequence npc_5_02_Moths::SaveTrapMoths() {
  co_await Seconds(2);
  Globals::SaveGame(kTrapCheckpoint);
}

// A swarm that was caught comes back caught. One that was on its way anywhere else comes back asleep at home, so that
// the dog can wake it again: its flight and its timer are not stored, and it would hang where it was for good.
void npc_5_02_Moths::OnDeserialized() {
  // Stopped before the state is settled, or an old flight or timer would go on moving the swarm
  // afterwards.
  flight_.Stop();
  timer_.Stop();
  BindMoths();
  timerInProgress = false;
  // Undoes the slower time scale of 0.4 to 0.6 that TimerSequenceCoroutine sets.
  for (Moth& moth : moths) moth.animations->SetTimeScale(1);
  if (inTrap) {
    trapSaveStarted_ = true;
    // Wanted here for its flag, which protects the stored homes. StartTrappedCycles has to come
    // later, since it replaces these sleep cycles.
    StartSleepCycles();
    ChangeState(State::SnottyTrap);
    StartTrappedCycles(HelperPlace("MothSnottyTrap"));
  } else {
    SetStateWithoutSteps(State::Idle);
    inSnottyTrap = false;
    object->SetPosition(HelperPlace("MothStart"));
    for (Moth& moth : moths) {
      moth.chaoticFly = false;
      moth.gotoSleep = false;
      moth.state = State::Idle;
      moth.gameObject->SetLocalPosition(moth.orginalStartPos);
      moth.gameObject->SetLocalRotation(moth.orginalRoation.z);
    }
    StartSleepCycles();
    // The bark had disabled the item, and the flight home that would have enabled it has been
    // stopped.
    Enable();
  }
  FadeManager::blockFadeManager = false;
}

// The references gameObject and animations are not listed; BindMoths connects them again after a
// load.
DESCRIBE_RECORD(npc_5_02_Moths::Moth) {
  STORED(orginalStartPos);
  STORED(orginalRoation);
  STORED(gotoSleep);
  STORED(chaoticFly);
  STORED(startPos);
  STORED(targetPos);
  STORED(state);
  STORED(globalTarget);
}

DESCRIBE(npc_5_02_Moths, AItem) {
  STORED(inSnottyTrap);
  STORED(moths);
  STORED(inTrap);
  FIELD(timerInProgress);
  FIELD(minTimeout);
  STATES(Idle, LightWindowAttracted, LightGlimAttracted, SnottyTrap, Return);
}
