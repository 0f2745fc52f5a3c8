/*
 * Lets him hang his head in a chandelier and send it along the row while his headless body walks
 * below. Targeting a chandelier runs a sequence that ends in TwistIn, where glimkinTwisted marks
 * the holder of the head. From then on OnLogic turns each fresh push of the stick into a jump or a
 * descent. A jump hands glimkinTwisted and the state of the stick to the neighbour before the
 * flight begins, so the old holder stops answering input. The static jumpInProgress is shared by
 * the whole row and holds back stick and walks until the head has landed and the body stands.
 */
#include "chapters/ch1_bedroom_corridor/corridor/chandelier.h"

#include <cctype>

#include "chapters/ch1_bedroom_corridor/corridor/chandelier_manager.h"
#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"
#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"

namespace {

constexpr float kHeadlessHaste = 2.1f;
// Depth of the head in the first and last tenth of a hop; kFlightZ applies in between.
constexpr float kHolderZ = -2.8f;
constexpr float kFlightZ = -2.95f;

// Walks the body to the x of the place at its own height. The start event is off because the
// manager's OnStartMove refuses walks while a jump is in progress.
void SendBodyUnder(Ref<Object> place) {
  Boy()->MoveSystem()->StartMove({place->Position().x, Boy()->object->Position().y}, nullptr,
                                 {.eventOnStartMove = false});
}

// He keeps above the floor's hands, but not above the one in the ceiling. This gives it time to strike.
// The caller gives the stick back first.
Sequence AwaitBlow(float seconds) {
  Boy()->MoveSystem()->ResetSpeed();
  co_await Seconds(seconds);
}

}  // namespace

// The name must not be empty, as back() needs a last character. The cast keeps isdigit defined for
// characters with negative values. "Chandelier3" gives '3' - '0' = 3.
int item_1_02_Chandelier_A::NumberIn(std::string_view name) {
  return std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : -1;
}

void item_1_02_Chandelier_A::AwakeItem() {
  // The flag is static and outlives the objects, so a jump cut off by a reload would otherwise
  // block input and walks afterwards.
  jumpInProgress = false;
  chandelierManager = object->Parent()->Get<mono_1_02_ChandelierManager>();
}

void item_1_02_Chandelier_A::RegisterItem() {
  animations->SetStartPose();
  ChangeState(State::Idle);
  onLogic.Add(this, &item_1_02_Chandelier_A::OnLogic);
  onTarget.Add(this, &item_1_02_Chandelier_A::OnTarget);
}

Ref<Object> item_1_02_Chandelier_A::GetStandHelper() {
  helpers["StandHelper"]->SetX(Holder(side)->Position().x);
  return helpers["StandHelper"];
}

Sequence item_1_02_Chandelier_A::Idle_Enter() {
  animations->Loop("idle");
  // The random part runs on the first entry alone; later returns to Idle keep the pace chosen
  // then.
  if (!std::exchange(firstIdle, false)) co_return;
  // A head start of its own, so that no two swing in step.
  animations->SetTimeScale(5);
  // At five times the speed, a wait of up to 0.1 s moves the swing on by up to about 0.5 s.
  co_await RandomSeconds(0, 0.1f);
  animations->SetTimeScale(Random::Range(0.45f, 0.55f));
}

// A state passed through at once: it records that the head has arrived and goes back to Idle. Ask
// glimkinTwisted, not the state, whether the head is here.
void item_1_02_Chandelier_A::TwistIn_Enter() {
  glimkinTwisted = true;
  scene->Item("Ground")->ChangeState(item_1_02_Ground::State::Active);
  animations->Loop(For(side, "glimkin_idle"));
  // It stays disabled while it holds the head. HandHeadDown, a jump away and the hand's
  // KnockHeadDown each enable it again.
  Disable();
  ForgetHint("image_1_02_hint01_on_chandelier");
  ChangeState(State::Idle);
}

Sequence item_1_02_Chandelier_A::IdleShake_Enter() {
  co_await animations->Play("shake");
  ChangeState(State::Idle);
}

void item_1_02_Chandelier_A::HideHead() const {
  animations->Once("hide_head");
  animations->Loop("idle");
}

void item_1_02_Chandelier_A::DreamHere() const {
  Hints()->SetBodyToGameObject(object, animations,
                               {.start = For(side, "glimkin_dream_start"),
                                .loop = For(side, "glimkin_dream_loop"),
                                .reverse = For(side, "glimkin_dream_reverse"),
                                .startPose = For(side, "glimkin_idle"),
                                .track = 1});
}

void item_1_02_Chandelier_A::OnTarget() {
  if (!chandelierManager->twistedIn && !npc_1_02_ClammyHand_A::throwInProgress) RunLocked(TargetSequenceCoroutine());
}

Sequence item_1_02_Chandelier_A::TargetSequenceCoroutine() {
  Boy()->StopMove();
  FadeFakeLightIn(1.2f);
  co_await BoyPlays("chandelier_use");

  DreamHere();
  PartHeadFromBody(HeadHelper());
  co_await animations->PlayFromStartPose(For(side, "glimkin_comes"));

  // TwistIn_Enter sets glimkinTwisted, which the wait at the end of this sequence depends on.
  ChangeState(State::TwistIn);
  AMoveComponent& walk = *Boy()->MoveSystem();
  chandelierManager->headUp.GoUp();
  // Taken from defaultSpeed and not from the current speed, so repeated visits do not add up.
  walk.SetSpeed(walk.defaultSpeed * kHeadlessHaste);
  // In the last chandelier, with ClammyHand3 already out, headUp comes down at once. OnLogic then
  // ignores the stick while the hand gets its four seconds.
  if (Number() == kCount && !scene->Npc("ClammyHand3")->IsIn(npc_1_02_ClammyHand_A::State::Hidden)) {
    chandelierManager->headUp.ComeDown();
    co_await AwaitBlow(4);
  } else {
    co_await Until([this] { return glimkinTwisted; });
  }
}

// Starts the catch but does not wait for it. The caller must still call ReturnHeadToBody and wait
// for the animation to end, as HandHeadDown and KnockHeadDown do.
void item_1_02_Chandelier_A::LetHeadFall() {
  HideHead();
  glimkinTwisted = false;
  scene->Item("Ground")->ChangeState(item_1_02_Ground::State::Transparent);
  Boy()->animations->OnceFromStartPose("chandelier_catch");
  FadeFakeLightOut(0.2f);
}

Sequence item_1_02_Chandelier_A::HandHeadDown() {
  co_await NextFrame();
  co_await While([] { return Boy()->MoveSystem()->moving; });
  Boy()->StopMoveKeepingAnimation();
  LetHeadFall();
  // His own head helper is up here too a frame later, so the light does not jump.
  co_await NextFrame();
  ReturnHeadToBody();
  co_await Boy()->animations->ToEnd();
  Hints()->SetBodyToStandardGlimkin();
  Enable();
}

void item_1_02_Chandelier_A::OnLogic() {
  if (!glimkinTwisted || !chandelierManager->headUp.IsUp()) return;
  const Vec2 stick = InputManager::analogStick;
  // A stick at (0.9, 0.2) counts as sideways, one at (0.9, 0.6) does not.
  const bool sideways = std::abs(stick.y) < 0.5f && std::abs(stick.x) > 0.8f;
  const bool pushed = sideways || InputManager::IsStickDown();
  // A jump takes no move, but the stick that comes back to rest meanwhile is free again: a pull begun as the head
  // lands brings it down once it has landed.
  if (jumpInProgress) {
    twistedMove = twistedMove && pushed;
    return;
  }
  // Acts on the change from rest to pushed. With twistedMove false and pushed true it goes on; a
  // frame later the old value is true, so a held stick does nothing more.
  if (std::exchange(twistedMove, pushed) || !twistedMove) return;
  if (sideways) {
    // Numbers grow to the left, so a push to the right from chandelier 3 leads to 2.
    JumpBy(stick.x > 0 ? -1 : 1);
  } else {
    RunLocked(GetDownAnalog());
  }
}

Sequence item_1_02_Chandelier_A::GetDownAnalog() {
  // While the body is still coming to a stand, glimkinTwisted stays true and a second push could
  // get here; it ends at once.
  if (std::exchange(getDownInProgress, true)) co_return;
  co_await HandHeadDown();
  co_await chandelierManager->BecomeWhole();
  getDownInProgress = false;
  chandelierManager->headUp.ComeDown();
}

void item_1_02_Chandelier_A::JumpBy(int step) {
  const int next = Number() + step;
  // A step beyond either end, such as from 6 to 7, is dropped.
  if (next >= 1 && next <= kCount) RunLocked(ChangeChandelierSequenceCoroutine(Number(), next));
}

Sequence item_1_02_Chandelier_A::ChangeChandelierSequenceCoroutine(int c, int cNext) {
  jumpInProgress = true;
  co_await NextFrame();
  co_await While([] { return Hints()->show; });

  // The mark moves on without a wait in between, so FindHead never meets a moment when no
  // chandelier has it and takes him for whole.
  glimkinTwisted = false;
  chandelierNext = scene->Item<item_1_02_Chandelier_A>("Chandelier" + std::to_string(cNext));
  chandelierNext->glimkinTwisted = true;
  // A stick that is still held has had its move.
  chandelierNext->twistedMove = twistedMove;
  chandelierNext->DreamHere();
  TakeHeadlessGait();
  SendBodyUnder(chandelierNext->HeadHelper());

  co_await TwistOut();
  for (const Perch& perch : PerchesOnTheWay(cNext < c ? Side::Right : Side::Left)) co_await Hop(perch);
  co_await chandelierNext->Land();
  // Land has put his head helper on the holder where the head ended up, so the body corrects its
  // place before he is waited for.
  SendBodyUnder(Boy()->GetHeadHelper());
  co_await Boy()->UntilHeStands();

  Enable();
  chandelierNext->Disable();
  // Must fall before the blow is awaited, because the hand's Escape_Enter waits for it.
  jumpInProgress = false;
  if (cNext != kCount) co_return;
  chandelierManager->headUp.ComeDown();
  co_await AwaitBlow(3);
}

// The head leaves by the near holder of this chandelier, and enters by the near holder of the next.
std::vector<item_1_02_Chandelier_A::Perch> item_1_02_Chandelier_A::PerchesOnTheWay(Side leavingBy) {
  // With the head in the left holder here, leaving by the right, and the next one's side also
  // right, the perches are this right, next left, next right. From a right holder to a next one
  // whose side is left, a single hop is enough.
  const Side enteringBy = leavingBy == Side::Left ? Side::Right : Side::Left;
  std::vector<Perch> perches;
  if (side != leavingBy) perches.push_back({this, leavingBy});
  perches.push_back({chandelierNext, enteringBy});
  if (chandelierNext->side != enteringBy) perches.push_back({chandelierNext, leavingBy});
  return perches;
}

// Swaps the head drawn by the chandelier for the free one, which follows HeadHelper until
// twist_out ends. His head helper moves to the free head, so whatever asks for his head follows
// the flight.
Sequence item_1_02_Chandelier_A::TwistOut() {
  const Ref<AnimationsFramework> head = Corridor()->glimkinHead;
  head->meshRenderer->SetEnabled(true);
  head->OnceFromStartPose("twist_out");
  Boy()->UpdateHeadHelper(head->object);
  HideHead();
  co_await Over(head->DurationToAnimationEnd(),
                [=, this](float) { head->object->SetPosition(HeadHelper()->Position()); });
}

Sequence item_1_02_Chandelier_A::Hop(Perch to) {
  const Ref<AnimationsFramework> head = Corridor()->glimkinHead;
  const Vec2 start = head->object->Position(), end = to.chandelier->Holder(to.side)->Position();
  const float distance = glm::distance(start, end);
  head->Once("jump");
  bool jolted = false;
  for (float progress = 0; progress < 1;) {
    // It comes down faster than it goes up.
    Globals::IncrementProgress(progress, distance * (progress <= 0.5f ? 0.12f : 0.1f));
    // An arc on top of the straight line: the sine is 0 at both ends and 1 halfway, so a hop over
    // a distance of 10 rises by 4 in the middle.
    const Vec2 lift{0, distance * 0.4f * std::sin(progress * kPi)};
    head->object->SetPosition(
        Vec3(Lerp(start, end, progress) + lift, progress < 0.1f || progress > 0.9f ? kHolderZ : kFlightZ));
    // The jolt starts shortly before the head arrives. The condition holds until the end of the
    // hop, so the exchange keeps it to one start.
    if (progress > 0.74f && !std::exchange(jolted, true)) {
      to.chandelier->animations->Once(For(to.side, "nohead_jumps"));
      Run(SettleAfterJump());
    }
    co_await NextFrame();
  }
}

Sequence item_1_02_Chandelier_A::SettleAfterJump() {
  co_await animations->ToEnd();
  if (!animations->IsPlaying("idle")) animations->Loop("idle");
}

// The reverse of TwistOut: the helper goes to the holder, the free head vanishes and the
// chandelier draws the head itself again.
Sequence item_1_02_Chandelier_A::Land() {
  Boy()->UpdateHeadHelper(Holder(side));
  Corridor()->glimkinHead->meshRenderer->SetEnabled(false);
  animations->OnceFromStartPose(For(side, "glimkin_idle"));
  co_await animations->Play(For(side, "glimkin_comes"));
  animations->Loop("idle");
}

DESCRIBE(item_1_02_Chandelier_A, AItem) {
  FIELD(side);
  FIELD(glimkinTwisted);
  STATES(Idle, TwistIn, IdleShake);
}
