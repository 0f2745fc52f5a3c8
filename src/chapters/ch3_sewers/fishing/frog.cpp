/*
 * Runs the frog as a small state machine around radishCount, which picks its clips and its tap
 * shape. A radish that arrives puts it into EatRadish, a bark puts it into Fart, and the dog in
 * the shaft puts it into Stop; each step ends by going back to Idle, except the last fart, after
 * which the frog is hidden and the game saved. Two clip events do work in the middle of a clip:
 * one marks the radish at the mouth as eaten, the other throws the dog. The hole's component asks
 * for the kick and sets the dog's depth as it leaves.
 */
#include "chapters/ch3_sewers/fishing/frog.h"

#include "chapters/ch3_sewers/fishing/radish.h"

namespace {

constexpr int kWingsTrack = 6;
constexpr int kKickTrack = 4;
constexpr int kTapShapes = 5;
constexpr float kMealLook = 0.8f;
constexpr std::array kIdles = {"idle_look_around", "idle_twitch", "blink", "croak"};

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

}  // namespace

void npc_3_03F_Frog::AwakeItem() {
  const Ref<Object> shapes = object->Child("Collider");
  // The index is the number of radishes eaten, 0 to 4, so UpdateCollider can take radishCount as
  // it is.
  for (int i = 0; i < kTapShapes; ++i) frogCC.push_back(shapes->Child(fmt::format("Capsule{}", i)));
}

void npc_3_03F_Frog::RegisterItem() {
  animations->AddEventCallback("radish_remove", this, &npc_3_03F_Frog::RemoveRadishEvent);
  animations->AddEventCallback("kick_moth", this, &npc_3_03F_Frog::KickMothEvent);
  ChangeState(State::Idle);
  Run(LoopSequenceCoroutine());
  onTarget.Add(this, [this] {
    if (IsIn(State::Idle)) ChangeState(State::Fart);
  });
}

Ref<Object> npc_3_03F_Frog::GetStandHelper() { return helpers["StandHelper"]; }

Vec3 npc_3_03F_Frog::MouthPosition() const { return helpers["ReachHelper"]->Position(); }

void npc_3_03F_Frog::UpdateCollider(int n) {
  for (int i = 0; i < static_cast<int>(frogCC.size()); ++i) frogCC[i]->SetActive(i == n);
}

Ref<item_3_03F_Radish_A> npc_3_03F_Frog::RadishAtTheMouth() const {
  const Vec3 mouth = MouthPosition();
  for (const Ref<item_3_03F_Radish_A>& radish : item_3_03F_Radish_A::radishList) {
    // The state test leaves out radishes that merely fly past, and the one just marked Eaten by
    // the clip event.
    if (radish->IsIn(item_3_03F_Radish_A::State::EatInProgress) &&
        Globals::Vector3DistanceXY(radish->object->Position(), mouth) < reachDistance)
      return radish;
  }
  return nullptr;
}

Sequence npc_3_03F_Frog::LoopSequenceCoroutine() {
  UpdateCollider(0);
  while (true) {
    // A frog that has eaten keeps its eating loop.
    if (IsIn(State::Idle) && radishCount == 0) {
      animations->SetStartPose();
      animations->SetTimeScale(Random::Range(0.4f, 0.6f));
      animations->Once(kIdles[Random::Index(kIdles.size())]);
    }
    co_await animations->ToEnd();
    co_await RandomSeconds(1, 5);
  }
}

Sequence npc_3_03F_Frog::EatRadish_Enter() {
  radishToEat = nullptr;
  if (radishCount <= 3) {
    ForgetHint("image_3_03F_hint2_radish_frog");
    Boy()->StopMoveKeepingAnimation();
    Disable();
    const Vec3 mouth = MouthPosition();
    // Taken before radishCount goes up, so the camera is given back below for the same meal that
    // moved it.
    const bool firstMeal = radishCount == 0;
    if (firstMeal) {
      scene->MoveCamera(mouth, kMealLook, {.ease = Ease::easeInOutSine});
      mealLock.emplace();
    }
    radishToEat = RadishAtTheMouth();
    // With no radish at the mouth nothing is counted or played, but the camera, the lock and the
    // taps are still given back.
    if (radishToEat) {
      animations->SetStartPose();
      // The catch clip is named by the count before this meal and the next two by the count after
      // it: the first meal plays devour_radish0_catch, then devour_radish1_start and
      // devour_radish1_loop.
      co_await animations->Play(fmt::format("devour_radish{}_catch", radishCount));
      ++radishCount;
      if (IsFull()) ForgetHint("image_3_03F_hint3_four_radish");
      co_await animations->Play(fmt::format("devour_radish{}_start", radishCount));
      animations->Loop(fmt::format("devour_radish{}_loop", radishCount));
    }
    if (firstMeal) scene->ReturnMoveCamera(kMealLook, Ease::easeInOutSine);
    co_await EndOfFrame();
    // Only the first meal took a hold; a later one must not give back another sequence's.
    mealLock.reset();
    Enable();
    UpdateCollider(radishCount);
  }
  ChangeState(State::Idle);
  // Lets the next radish set off; until now Fly in the radish refused to send one.
  radishFlyToReachHelper = false;
  if (radishToEat && radishCount >= 1 && radishCount <= 3) {
    // A copy of its own, because the next meal clears radishToEat at its start.
    const Ref<item_3_03F_Radish_A> eaten = radishToEat;
    while (!eaten->IsIn(item_3_03F_Radish_A::State::NotUsed)) co_await NextFrame();
  }
}

void npc_3_03F_Frog::RemoveRadishEvent() {
  if (const Ref<item_3_03F_Radish_A> radish = RadishAtTheMouth())
    radish->ChangeState(item_3_03F_Radish_A::State::Eaten);
}

Sequence npc_3_03F_Frog::Fart_Enter() {
  // It has flown away: a restore of the last fart ends here.
  if (!IsItemVisible()) co_return;
  std::optional<InputLock> lock;
  lock.emplace();
  Disable();
  const Ref<AnimationsFramework> dog = Boy()->animations;
  dog->Once("bark");
  dog->Loop("wings_fly", kWingsTrack);
  co_await dog->ToEnd();
  dog->Loop("fly_happy");
  co_await Seconds(0.33f);

  if (radishCount > 3) {
    // The last fart runs as a sequence of its own; this one ends a frame later and drops its lock
    // then.
    RunLocked(FinalFatrSequenceCoroutine());
    co_await EndOfFrame();
    co_return;
  }
  animations->SetStartPose();
  if (radishCount == 0) {
    co_await animations->Play("scared");
  } else {
    co_await animations->Play(fmt::format("fart_radish{}", radishCount));
    animations->SetStartPose();
  }
  // Whatever was eaten is lost: after two radishes fart_radish2 plays, and four more are needed to
  // fill it. The count is cleared before Idle, because the idle loop stays silent while it is
  // above 0.
  radishCount = 0;
  ChangeState(State::Idle);
  Enable();
  UpdateCollider(0);
  co_await EndOfFrame();
}

Sequence npc_3_03F_Frog::FinalFatrSequenceCoroutine() {
  // Set before the clip, not after it, so the hole stops asking for kicks as soon as the frog
  // begins to leave, and the checkpoint below stores it.
  flyAway = true;
  animations->SetStartPose();
  co_await animations->Play("fart_radish4");
  Hide();
  const Ref<AnimationsFramework> dog = Boy()->animations;
  co_await dog->Play("laugh");
  dog->Loop("fly_happy");
  // The checkpoint keeps the hints, so this one goes first, or it would show again after a restore.
  ForgetHint("image_3_03F_hint4_bark_frog");
  Globals::SaveGame("AfterFrogQuest");
}

Sequence npc_3_03F_Frog::Stop_Enter() {
  if (flyAway) {
    ChangeState(State::Idle);
    co_return;
  }
  std::optional<InputLock> lock;
  lock.emplace();
  Boy()->StopMove();
  Boy()->animations->Loop("wings_fly", kWingsTrack);
  // The kick has a track of its own; its kick_moth event is what starts the dog's flight, in
  // KickMothSequenceCoroutine.
  animations->Once("kick", kKickTrack);
  co_await Seconds(animations->DurationToAnimationEnd(kKickTrack));
  co_await EndOfFrame();
  lock.reset();
  ChangeState(State::Idle);
}

void npc_3_03F_Frog::KickMothEvent() { RunLocked(KickMothSequenceCoroutine()); }

Sequence npc_3_03F_Frog::KickMothSequenceCoroutine() {
  const Ref<Object> dog = Boy()->object;
  const Ref<AnimationsFramework> body = Boy()->animations;
  const Ref<MoveTo> mover = dog->Get<MoveTo>();
  const Vec3 first = scene->Helper("KickTarget1")->Position();
  // A tenth of a second per unit, so the speed is the same from anywhere in the shaft: 6 units
  // take 0.6 s.
  const float flyTime = 0.1f * Globals::Vector3DistanceXY(dog->Position(), first);
  body->Once("hit");
  mover->easeType = Ease::linear;
  mover->StartMove(XY(first), flyTime);
  co_await Seconds(flyTime);

  mover->easeType = Ease::easeOutQuad;
  mover->StartMove(XY(scene->Helper("KickTarget2")->Position()), 1);
  co_await Seconds(1);

  Boy()->Face(Glimkin::kLeft);
  body->Loop("angry_loop");
  co_await Seconds(4 * body->DurationToAnimationEnd());
  body->Loop("fly_happy");
}

DESCRIBE(npc_3_03F_Frog, AItem) {
  STORED(radishCount);
  STORED(flyAway);
  FIELD(radishFlyToReachHelper);
  STATES(Idle, Fart, EatRadish, FartEnd, Stop);
}

void mono_3_03F_GroundHole::OnFrame() {
  if (!Boy()) return;
  if (!frog) frog = MainRoom()->Npc<npc_3_03F_Frog>("Frog");
  const Vec3 hole = object->Position();
  const Vec3 dog = Boy()->object->Position();
  // The shaft is everything below the hole and less than 0.3 to either side: for a hole at x 2,
  // from 1.7 to 2.3.
  if (dog.y < hole.y && std::abs(dog.x - hole.x) < kShaft) {
    if (!frog->flyAway) frog->ChangeState(npc_3_03F_Frog::State::Stop);
    inRangeOld = true;
    return;
  }
  // Acts once, on the first frame outside. Leaving sideways under the ground gives z 0.2, rising
  // out of the hole gives z -3.
  if (std::exchange(inRangeOld, false))
    Boy()->object->SetPosition(Globals::Vector3WithZ(dog, dog.y < hole.y ? kBelowZ : kAboveZ));
}

REGISTER(mono_3_03F_GroundHole, Component);
