/*
 * Runs the arms that come up through the floor and go for his head, as a state machine whose
 * coroutines look again each frame. A hand goes from Hidden through Showing to Idle, turns Aware
 * when the head is in range, and then takes the attack that attackType picks. When it gives up, it
 * goes through Hiding back to Hidden. State can change from outside during a wait, so the
 * coroutines check it again before they move on. Beside this, OnLogic bends the arm towards the
 * head.
 */
#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"

#include "chapters/ch1_bedroom_corridor/corridor/chandelier_manager.h"
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"
#include "engine/skeleton/bone_handle.h"

// The three joints of an arm that the game turns, where its animations turn the bones between them.
class mono_1_02_ClammyRotators : public Component {
 public:
  // Shoulder, elbow and wrist.
  std::array<Ref<Object>, 3> rotators;

  void OnCreate() override {
    rotators[0] = object->Child("Mesh/skel_1_02_clammy_hand/Bones-Root/root/root_clammy/bone/bone2/clammy_rotator1");
    rotators[1] = rotators[0]->Child("bone3/clammy_rotator2");
    rotators[2] = rotators[1]->Child("bone4/clammy_rotator3");
    // In this mode the angles set by UpdateRotators take the place of the animation's on these
    // joints.
    for (const Ref<Object>& rotator : rotators) rotator->Get<BoneHandle>()->mode = BoneHandle::Mode::Override;
  }
};
REGISTER(mono_1_02_ClammyRotators, Component);

namespace {

// A head that is this far above or below a hand's root is out of its reach.
constexpr float kReachInY = 8;
constexpr float kAngleSpeed = 1.5f;
// Degrees for a bend of 1: each joint bends further than the one before.
constexpr std::array<float, 3> kJointBends{-90, -135, -180};
constexpr float kCrawlTime = 1.4f;

}  // namespace

void npc_1_02_ClammyHand_A::AwakeItem() {
  clammyRotators = object->Get<mono_1_02_ClammyRotators>();
  chandelierManager = scene->object->Child("Items")->Get<mono_1_02_ChandelierManager>();
  highlightIfEnabled = canBeAttackedByHeadlessKnight;
  // Both are static and would outlast a reload in the middle of an attack, after which no hand
  // would attack again.
  glimkinDeathInProgress = throwInProgress = false;
}

void npc_1_02_ClammyHand_A::RegisterItem() {
  HearAttackEvents();
  onLogic.Add(this, &npc_1_02_ClammyHand_A::OnLogic);
  ChangeState(State::Hidden);
}

// The floor is broken again for a hand that was stored while out. An active nearest hand then
// starts over from Showing and does not resume halfway through an attack.
void npc_1_02_ClammyHand_A::OnDeserialized() {
  if (!IsIn(State::Hidden)) BreakFloor();
  if (active && nearestHand && !killedByShard) ChangeState(State::Showing);
}

// More than a lookup: it starts the knight's attack, the fright or the refusal itself. It gives a
// place to stand just when the head is in a chandelier.
Ref<Object> npc_1_02_ClammyHand_A::GetStandHelper() {
  if (canBeAttackedByHeadlessKnight) {
    if (const auto knight = scene->Item<item_1_02_HeadlessKnight>(); knight->glimkinTwisted) {
      RunLocked(knight->AttackSequenceCoroutine());
    } else {
      Boy()->StopMove();
      Boy()->Face(Glimkin::kLeft);
      CursorManager::SetPinnedItem(nullptr);
      RunLocked(GlimkinFearSequenceCoroutine());
    }
  } else if (CursorManager::pinnedItem) {
    CursorManager::SetPinnedItem(nullptr);
    // The second test covers a twistedIn that is still empty although the head helper is already
    // up among the chandeliers.
    if (!chandelierManager->twistedIn && !Boy()->GetHeadHelper()->IsWithin(chandelierManager->object))
      Boy()->BetterNot(this);
  } else if (chandelierManager->twistedIn.Is<item_1_02_Chandelier_A>()) {
    // The body can walk below while the head hangs above, so the place is taken from the cursor
    // and not from the hand.
    helpers["StandHelper"]->SetPosition(Vec2(InputManager::mousePosition3D));
    return helpers["StandHelper"];
  }
  return nullptr;
}

bool npc_1_02_ClammyHand_A::IsLeftOf(Ref<Object> what, std::string_view helper) const {
  return what->Position().x < helpers[helper]->Position().x;
}

bool npc_1_02_ClammyHand_A::IsGlimkinHeadInRangeToAware() const {
  if (attackType != AttackType::Kill) return std::abs(WayToHead().x) < rangeAware;
  // The line depends on the state: left of ShowHelper brings the hand up, left of HideHelper keeps
  // it up.
  return IsLeftOf(Boy()->GetHeadHelper(), IsIn(State::Hidden) ? "ShowHelper" : "HideHelper");
}

bool npc_1_02_ClammyHand_A::IsGlimkinHeadInRangeToAttack() const {
  // His head is in the air.
  if (Boy()->animations->IsPlaying("chandelier_catch") || Boy()->animations->IsPlaying("chandelier_use")) return false;
  if (attackType != AttackType::Kill) return std::abs(WayToHead().x) < rangeAttack;
  return IsLeftOf(Boy()->GetHeadHelper(), "AttackHelper");
}

bool npc_1_02_ClammyHand_A::IsOnThesamePlaneY() const { return std::abs(WayToHead().y) < kReachInY; }

bool npc_1_02_ClammyHand_A::WantsToRise() const {
  if (!active || !nearestHand || killedByShard || !IsGlimkinHeadInRangeToAware()) return false;
  // Head and body are tested apart, because the head can hang far from the body. A hand without a
  // ShowHelper goes by the head alone.
  return !helpers.Contains("ShowHelper") || IsLeftOf(Boy()->object, "ShowHelper");
}

Sequence npc_1_02_ClammyHand_A::Hidden_Enter() {
  Disable();
  meshes[kArm]->SetActive(false);
  // The loop also ends when something else changes the state; the test after it keeps that change
  // from being overwritten.
  co_await While([this] { return IsIn(State::Hidden) && !WantsToRise(); });
  if (IsIn(State::Hidden)) ChangeState(State::Showing);
}

Sequence npc_1_02_ClammyHand_A::Showing_Enter() {
  Enable();
  Show();
  Show(kArm);
  animations->OnceFromStartPose("sunk");
  BreakFloor();
  // firstShow wins over lastShow and is cleared during that rise, so later rises take one of the
  // other branches.
  if (firstShow) {
    RunLocked(RiseForTheFirstTime());
  } else if (lastShow) {
    // Neither is awaited, so he crawls away while the hand comes up.
    RunLocked(GlimkinLastFearSequenceCoroutine());
    RunLocked(Rise());
  } else {
    co_await Seconds(0.5f);
    co_await Rise();
  }
}

Sequence npc_1_02_ClammyHand_A::RiseForTheFirstTime() {
  co_await NextFrame();
  Boy()->StopMove();
  Shake(0.05f, 0.5f);
  if (!chandelierManager->IsGlimkinTwisted()) RunLocked(GlimkinFearSequenceCoroutine());
  firstShow = false;
  co_await Rise();
}

Sequence npc_1_02_ClammyHand_A::Rise() {
  // Half a second or a frame has passed since Showing began, so the hand may have been sent
  // elsewhere.
  if (!IsIn(State::Showing)) co_return;
  co_await animations->Play("comes");
  if (IsIn(State::Showing)) ChangeState(State::Idle);
}

Sequence npc_1_02_ClammyHand_A::Idle_Enter() {
  animations->Loop("idle");
  while (IsIn(State::Idle)) {
    const bool aware = IsGlimkinHeadInRangeToAware();
    // A killing hand leaves once the head is past its line. The others stay up with the head out
    // of range for as long as they are the nearest.
    if (attackType == AttackType::Kill ? !aware : !nearestHand) co_return ChangeState(State::Hiding);
    if (glimkinDeathInProgress || aware) co_return ChangeState(State::Aware);
    co_await NextFrame();
  }
}

Sequence npc_1_02_ClammyHand_A::Aware_Enter() {
  animations->Loop("aware_loop");
  while (IsIn(State::Aware)) {
    if (!IsGlimkinHeadInRangeToAware() || !nearestHand) co_return ChangeState(State::Idle);
    // Being near along x is not enough: a head high in a chandelier can be in range and still be 8
    // or more away in height.
    if (!throwInProgress && !glimkinDeathInProgress && IsGlimkinHeadInRangeToAttack() && IsOnThesamePlaneY())
      co_return ChangeState(AttackState());
    co_await NextFrame();
  }
}

npc_1_02_ClammyHand_A::State npc_1_02_ClammyHand_A::AttackState() const {
  if (attackType == AttackType::Kill) return State::Kill;
  return attackType == AttackType::Throw ? State::Throw : State::Escape;
}

Sequence npc_1_02_ClammyHand_A::Hiding_Enter() {
  if (killedByShard) co_return;
  // Not awaited: the joints take 0.4 s to straighten and the wait below lasts 0.5 s, so the arm is
  // straight before "hides" plays.
  Run(ResetRotatorsSequenceCoroutine());
  co_await Seconds(0.5f);
  if (IsIn(State::Hiding)) co_await animations->Play("hides");
  if (IsIn(State::Hiding)) ChangeState(State::Hidden);
}

void npc_1_02_ClammyHand_A::OnLogic() {
  if (IsIn(State::Hiding, State::Hidden, State::Showing, State::Agony)) return;
  // While the reset runs it owns the joints; bending them here as well would fight it.
  if (!resetRotatorsInProgress && orientation == Orientation::axisX) UpdateRotators();
}

void npc_1_02_ClammyHand_A::UpdateRotators() const {
  // The distance in units of rangeAttack, which must not be 0. With a range of 4.6, a head 2.3 to
  // the right gives 0.5 and a bend of about 0.07. At 4.6 both formulas give 0.25, so the arm does
  // not jerk at the edge, and from 5.06 on the bend stays at 0.3.
  const float x = WayToHead().x / rangeAttack;
  const float bend = IsGlimkinHeadInRangeToAttack() ? (1 - std::cos(x * kPi / 2)) * 0.25f
                                                    : std::min((std::abs(x) - 1) * 0.5f + 0.25f, 0.3f);
  for (std::size_t i = 0; i < kJointBends.size(); ++i) {
    const Ref<Object> joint = clammyRotators->rotators[i];
    // Closes a part of the remaining angle each frame, so the arm trails the head. At a bend of
    // 0.25 to the right the joints aim for -22.5, -33.75 and -45 degrees; to the left the signs
    // turn.
    joint->SetLocalRotation(
        LerpAngle(joint->LocalRotation(), Sign(x) * bend * kJointBends[i], Time::Delta() * kAngleSpeed));
  }
}

Sequence npc_1_02_ClammyHand_A::ResetRotatorsSequenceCoroutine() {
  resetRotatorsInProgress = true;
  const auto joints = clammyRotators->rotators;
  // The angles are taken once, before the easing starts, because each joint needs a fixed start to
  // ease from.
  std::array<float, 3> bent{};
  std::ranges::transform(joints, bent.begin(), [](Ref<Object> joint) { return DeltaAngle(0, joint->LocalRotation()); });
  co_await Over(0.4f, [&](float progress) {
    for (std::size_t i = 0; i < joints.size(); ++i)
      joints[i]->SetLocalRotation(Eased(Ease::easeInOutSine, bent[i], 0.f, progress));
  });
  resetRotatorsInProgress = false;
}

Sequence npc_1_02_ClammyHand_A::GlimkinFearSequenceCoroutine() {
  co_await Seconds(0.1f);
  co_await BoyActs("fear");
}

Sequence npc_1_02_ClammyHand_A::GlimkinLastFearSequenceCoroutine() {
  Boy()->StopMove();
  co_await Seconds(0.2f);
  BoyLoops("fear_crawl");
  co_await Boy()->object->Get<MoveTo>()->Glide(scene->Helper("CrawlAwayHelper")->Position(), kCrawlTime);
  co_await BoyActs("fear");
}

DESCRIBE(npc_1_02_ClammyHand_A, ThrowingHand) {
  FIELD(active);
  FIELD(orientation);
  FIELD(attackType);
  FIELD(rangeAware);
  FIELD(rangeAttack);
  FIELD(canBeAttackedByHeadlessKnight);
  STORED(firstShow);
  FIELD(lastShow);
  STATES(NotActive, Hidden, Showing, Idle, Aware, Throw, Kill, Escape, Hiding, Agony);
}
