/*
 * Moves the chicken through waiting, patrolling and chasing, and decides when it notices or bites
 * the boy. Three loops share the work: the animator takes the steps, the patrol loop watches for
 * the end of a walk or a bite, and the observer starts the chase on sight. They communicate
 * through the state, patrolDirection and walkInProgress. Changes that belong to the hunt go
 * through Hunt, which does nothing once chickenTarget is no longer the boy. A finished walk leads
 * back to Wait, whose pecking sequence clears the flags so that the next walk can start a fresh
 * patrol loop.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/quake.h"
#include "engine/world/raised_flag.h"
#include "presentation/effects/blood_drop.h"

namespace {

constexpr float kFirstSight = 12;
constexpr float kSightWhileWaiting = 10;
constexpr float kSightOnPatrol = 12;
constexpr float kBite = 5;
constexpr float kPecksBeyond = 6;
constexpr float kStepSpeedFactor = 0.85f;
constexpr float kInsideMark = 0.05f;
constexpr float kDistanceAfterRestore = 15;

bool IsBoyHidden() { return mono_1_05B_HideManager::gkHidden; }

// Leg 1 with "walk" gives "1walk".
std::string OfLeg(int leg, std::string_view animation) { return fmt::format("{}{}", leg, animation); }

}  // namespace

DESCRIBE(npc_1_05B_Chicken, AItem) {
  type.Shown("patrolDirection", &Self::patrolDirection);
  type.Shown("firstTimeWaiting", &Self::firstTimeWaiting);
  type.Shown("killGlimkinInProgress", &Self::killGlimkinInProgress);
  STATES(Wait, LookOut, LookOutQuick, Patrol, LookingForHead, Run, RunToOven, Eat, Dead, Eaten);
}

void npc_1_05B_Chicken::AwakeItem() {
  for (Ref<mono_3_03F_Blood>& drop : bloodList)
    drop = World::Instantiate("Prefabs/1_05B_HeadlessChicken/Blood")->Get<mono_3_03F_Blood>();
  deadChickenObstacle = object->Child("DeadChickenObstacle");
  chickenInMoveObstacle = scene->object->Child("ChickenObstacleInMove");
  deadCollider = object->Child("Collider")->Get<CapsuleCollider>();
}

void npc_1_05B_Chicken::RegisterItem() {
  patrolLeft = scene->Helper("PatrolLeft")->Position();
  patrolRight = scene->Helper("PatrolRight")->Position();
  deadCollider->SetEnabled(false);
  ChangeState(State::Wait);

  // These two events mark the part of a step in which the body may advance; Step reads the flag
  // each frame.
  animations->AddEventCallback("move_start", this, [this] { move = true; });
  animations->AddEventCallback("move_stop", this, [this] { move = false; });
  animations->AddEventCallback("quake", this, [] { mono_1_05B_QuakeManager::StartQuake(); });
  animations->AddEventCallback("glimkin_death", this, &npc_1_05B_Chicken::DeathEvent);
  animations->AddEventCallback("glimkin_no_head", this, &npc_1_05B_Chicken::NoHeadEvent);

  // While the target is the boy, IsLured is false and Hunt takes effect.
  chickenTarget = Boy()->object;
  Hide("chicken_bones");
  deadChickenObstacle->SetActive(false);
  animatorCoroutine = Run(AnimatorSequenceCoroutine());
  onTarget.Add(this, [this] {
    if (IsIn(State::Dead)) RunLocked(TagetSequenceCoroutine());
  });
}

Ref<Object> npc_1_05B_Chicken::GetStandHelper() {
  return IsIn(State::Dead) ? helpers["StandDeadHelper"] : Boy()->object;
}

void npc_1_05B_Chicken::OnDeserialized() {
  if (IsIn(State::Dead)) return;
  // The show that would have ended these is not in the checkpoint.
  if (IsIn(State::LookOut, State::LookOutQuick)) SetStateWithoutSteps(State::Wait);

  // Keeps the chicken on its side of the boy but moves it up to 15 away, no further than the
  // patrol mark. With him at 10, the chicken at 13 and the right mark at 20, it goes to min(20,
  // 25) = 20.
  const float offset = BoyOffset();
  if (std::abs(offset) >= kDistanceAfterRestore) return;
  const float boyX = X() + offset;
  object->SetX(offset > 0 ? std::max(patrolLeft.x, boyX - kDistanceAfterRestore)
                          : std::min(patrolRight.x, boyX + kDistanceAfterRestore));
}

void npc_1_05B_Chicken::Hunt(State next) {
  if (!IsLured()) ChangeState(next);
}

void npc_1_05B_Chicken::Patrol_Enter() {
  firstTimeWaiting = false;
  SetSpeed(Gait::Walking);
  StateThings();
}

void npc_1_05B_Chicken::Run_Enter() {
  // The direction is chosen once, on entry, so a run does not turn when he slips past. RunToOven
  // uses this method too, and then the target is the oven.
  checkChickenDirection();
  SetSpeed(Gait::Running);
  StateThings();
}

void npc_1_05B_Chicken::SetSpeed(Gait gait) {
  const bool running = gait == Gait::Running;
  animationSpeed = running ? 1.6f : 1;
  stepSpeed = running ? std::array{5.f, 7.2f} : std::array{2.8f, 3.4f};
  // The first leg's patrol speed, for example, becomes 2.8 * 0.85 = 2.38.
  for (float& speed : stepSpeed) speed *= kStepSpeedFactor;
}

void npc_1_05B_Chicken::checkChickenDirection() { patrolDirection = X() > chickenTarget->Position().x ? -1 : 1; }

void npc_1_05B_Chicken::FaceItsWay() const {
  const Vec2 scale = object->LocalScale();
  // Taking the absolute value first makes repeated calls harmless; multiplying the signed scale
  // would flip it back.
  object->SetLocalScale(Vec2(std::abs(scale.x) * static_cast<float>(patrolDirection), scale.y));
}

void npc_1_05B_Chicken::StateThings() {
  walkInProgress = true;
  // Going from Patrol straight to Run keeps the loop that is already running, so there are never
  // two testing for a bite. PeckAndWait clears the flag once a walk has ended.
  if (!std::exchange(patrolStarted, true)) Run(PatrolAndRunSequenceCoroutine());
}

Wait npc_1_05B_Chicken::Peck() const {
  animations->SetTimeScale(0.5f);
  return animations->Play("1+2_eat_larvae");
}

Sequence npc_1_05B_Chicken::PeckAndWait() {
  patrolStarted = walkInProgress = false;
  const double leavesAt = Time::Now() + Random::Range(5, 8);
  do {
    co_await Peck();
    // It may have noticed him during the peck. Leaving here keeps the direction that the new state
    // has chosen.
    if (!IsIn(State::Wait)) co_return;
  } while (firstTimeWaiting || Time::Now() <= leavesAt);
  // After a walk that ended on the right, side is 1 and the next patrol heads left.
  patrolDirection = -side;
  Hunt(State::Patrol);
}

Sequence npc_1_05B_Chicken::AnimatorSequenceCoroutine() {
  const auto oven = scene->Item<item_1_05B_Oven>("Oven");
  int leg = 1;
  animations->Loop(OfLeg(leg, "idle"));
  while (true) {
    if (walkInProgress) {
      // On patrol, with him more than 6 away, one step in four on average is preceded by a peck.
      if (IsIn(State::Patrol) && Distance(object, Boy()->object) > kPecksBeyond && Random::Index(100) < 25)
        co_await Peck();
      co_await Step(leg);
      // Alternates between 1 and 2: 3 - 1 = 2 and 3 - 2 = 1.
      leg = 3 - leg;
      if (walkInProgress && IsIn(State::Patrol)) {
        animations->Loop(OfLeg(leg, "idle"));
      } else if (walkInProgress) {
        animations->SetTimeScale(1);
      }
      // Holds the chicken between two steps while cooking is in progress, unless he is dead.
      co_await While([oven] { return oven->cookingInProgres && !Boy()->dead; });
    } else if (animations->Playing().empty() || animations->Playing().ends_with("walk")) {
      animations->Loop(OfLeg(leg, "idle"));
    }
    co_await NextFrame();
  }
}

Sequence npc_1_05B_Chicken::Step(int leg) {
  // The walk may have been called off during the peck before this step.
  if (!walkInProgress) co_return;
  // A step cut short may have missed its move_stop event, so the flag is cleared before the new
  // one.
  move = false;
  animations->SetTimeScale(animationSpeed);
  animations->Once(OfLeg(leg, "walk"));
  FaceItsWay();
  // Facing and direction are fixed for the whole step; a turn ordered in the middle shows at the
  // next one.
  const auto direction = static_cast<float>(patrolDirection);
  for (float timeLeft = animations->DurationToAnimationEnd(); timeLeft > 0 && walkInProgress;) {
    timeLeft -= Time::Delta();
    if (move) object->SetX(X() + direction * stepSpeed.at(leg - 1) * Time::Delta());
    co_await NextFrame();
  }
}

Sequence npc_1_05B_Chicken::PatrolAndRunSequenceCoroutine() {
  while (!Boy()->dead) {
    if (HasReachedEndOfWalk()) {
      Hunt(State::Wait);
      co_return;
    }
    // Hiding rules out the bite. If he hides within 5 of a running chicken, it stops to search
    // instead.
    if (IsBoyHidden()) {
      if (IsIn(State::Run) && std::abs(BoyOffset()) < kBite) co_await LookForHead();
    } else if (!IsIn(State::Eat, State::Dead, State::Eaten) && DistanceToKill()) {
      RunLocked(KillGlimkinSequenceCoroutine());
      co_return;
    }
    co_await NextFrame();
  }
}

// A patrol ends at its mark, and a run when it has passed him.
bool npc_1_05B_Chicken::HasReachedEndOfWalk() {
  if (IsLured() || !IsIn(State::Patrol, State::Run)) return false;
  const auto direction = static_cast<float>(patrolDirection);
  const float mark = (direction < 0 ? patrolLeft : patrolRight).x;
  // Negative once the goal has been passed. Going left with the mark at -20 and the chicken at
  // -20.5, it is -1 * (-20 + 20.5) = -0.5; the chicken is then set to -19.95, just inside the
  // mark.
  const float wayLeft = direction * (IsIn(State::Patrol) ? mark - X() : BoyOffset());
  if (wayLeft >= 0) return false;
  if (IsIn(State::Patrol)) object->SetX(mark - direction * kInsideMark);
  side = patrolDirection;
  return true;
}

bool npc_1_05B_Chicken::DistanceToKill() const {
  const int sideOfHim = BoyOffset() > 0 ? 1 : -1;
  // He must be in front as well as near: a chicken heading right bites at an offset of 4, but not
  // at -4.
  return sideOfHim == patrolDirection && std::abs(BoyOffset()) < kBite;
}

Sequence npc_1_05B_Chicken::LookForHead() {
  walkInProgress = false;
  animations->SetTimeScale(0.25f);
  animations->OnceFromStartPose("1+2_looking_for_head");
  const double givesUpAt = Time::Now() + animations->DurationToAnimationEnd();
  co_await While([=, this] { return Time::Now() < givesUpAt && IsBoyHidden() && !IsLured(); });
  Hunt(State::Patrol);
  // Hunt(Patrol) sets it walking again under the same patrol loop. Returning while the state is
  // still Run would make that loop start another search.
  co_await While([this] { return IsIn(State::Run); });
}

// On the chicken's object: decides when it notices him.
class mono_1_05B_ChickenShowObserver : public Component {
 public:
  void OnStart() override { chicken = object->Get<npc_1_05B_Chicken>(); }

  void OnFrame() override {
    if (Boy()->dead || chickenShowInProgress || IsBoyHidden()) return;
    const float offset = Boy()->object->Position().x - object->Position().x;
    if (chicken->IsIn(State::Patrol)) {
      // Positive when he is in front. Heading left, an offset of -8 gives 8 and starts a run,
      // while 8 gives -8 and goes unnoticed. A waiting chicken notices him on either side.
      const float ahead = offset * static_cast<float>(chicken->patrolDirection);
      if (ahead > 0 && ahead < kSightOnPatrol) chicken->Hunt(State::Run);
    } else if (chicken->IsIn(State::Wait) && std::abs(offset) < (once ? kSightWhileWaiting : kFirstSight)) {
      // The exchange returns the old value, so the first sighting gets the long show and later
      // ones the short one.
      if (std::exchange(once, true)) {
        Run(ChickenShowAgainSequenceCoroutine());
      } else {
        chicken->RunLocked(FirstChickenShowSequenceCoroutine());
      }
    }
  }

 private:
  using State = npc_1_05B_Chicken::State;

  Sequence FirstChickenShowSequenceCoroutine() {
    // Raised for the length of the show, it keeps OnFrame from starting another.
    const RaisedFlag showing(this, chickenShowInProgress);
    Boy()->StopMove();
    BoyLoops("fear_loop");
    HeadLight()->StartFear(2, 2.3f, 4.2f, 30);
    // A midpoint that leans towards the chicken: with him at 0 and the chicken at 12, the camera
    // goes to 6.6.
    PanKitchenTo((Boy()->GetHeadHelper()->Position().x * 0.9f + object->Position().x * 1.1f) / 2);
    co_await Seconds(1);

    chicken->Hunt(State::LookOut);
    co_await Seconds(2.5f);

    MainRoom()->ReturnMoveCamera(1, Ease::easeInOutSine);
    co_await Seconds(1);
    chicken->Hunt(State::Run);
    BoyRests();
  }

  Sequence ChickenShowAgainSequenceCoroutine() {
    const RaisedFlag showing(this, chickenShowInProgress);
    chicken->Hunt(State::LookOutQuick);
    // Goes on once Wait has been left, so that the end awaited next is not that of a peck.
    co_await While([this] { return chicken->IsIn(State::Wait); });
    co_await chicken->animations->ToEnd();
    chicken->Hunt(State::Run);
  }

  Ref<npc_1_05B_Chicken> chicken;
  bool chickenShowInProgress = false;
  // It has seen him in this run of the level.
  bool once = false;
};
REGISTER(mono_1_05B_ChickenShowObserver, Component);
