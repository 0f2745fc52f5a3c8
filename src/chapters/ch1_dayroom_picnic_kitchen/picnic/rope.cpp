/*
 * Winds the well's rope up and down as a state machine turned by the handle. Near the end of its
 * animation the handle calls StartRolling, which plays the present state's action and rests in the
 * next state. If the ball floats over the lowered basket, it is drawn in first, and its catchBall
 * message starts the winding instead. The rope's add_inventory_ball event then leaves for the
 * meadow with the ball.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/rope.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/floating_ball.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/meadow.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/well.h"

using RopeState = item_1_04FA_Rope::RopeState;

namespace {

// The last part of the handle's animation, during which the rope moves.
constexpr float kWindingTime = 1.7f;

}  // namespace

// The last number is the value of the state a turn leads to: 1 and 3 lead to each other, as do 2
// and 4, and 5 leads to 2. Saved games store these values, so they must keep their meaning.
const RopeState RopeState::Unknown{-1, "Unknown", "", -1};
const RopeState RopeState::Short{1, "rope_idle", "rope_extension", 3};
const RopeState RopeState::ShortWithBasket{2, "rope_basket_idle", "rope_basket_extension", 4};
const RopeState RopeState::Extended{3, "rope_extension_idle", "rope_shorten", 1};
const RopeState RopeState::ExtendedWithBasket{4, "rope_basket_extension_idle(only rope)", "rope_basket_shorten", 2};
const RopeState RopeState::ExtendedWithBasketAndBall{5, "rope_basket_shorten", "rope_basket_shorten_ball", 2};

// NextState dereferences the result, so each next number above must belong to a state in this
// list.
const RopeState* RopeState::WithValue(int value) {
  for (const RopeState* state :
       {&Unknown, &Short, &ShortWithBasket, &Extended, &ExtendedWithBasket, &ExtendedWithBasketAndBall}) {
    if (state->value == value) return state;
  }
  return nullptr;
}

void item_1_04FA_Rope::RegisterItem() {
  basketCollider = object->Child("Collider")->Get<SphereCollider>();
  basketCollider->SetEnabled(false);
  animations->AddEventCallback("add_inventory_ball", this, Locked(&item_1_04FA_Rope::ExitWithBallSequenceCoroutine));
  onClick.Add(this, [this] { RunLocked(scene->Item<item_1_04FA_Handle>()->StartRotationCoroutine()); });
}

void item_1_04FA_Rope::OnDeserialized() {
  // Rebuilt from the stored state: off for the two states without a basket, on for the rest.
  basketCollider->SetEnabled(*currentState != RopeState::Short && *currentState != RopeState::Extended);
}

void item_1_04FA_Rope::StartScene(bool withBasket) {
  if (withBasket) RunLocked(UseRopeSequenceCoroutine());
  ComeToRest(*currentState);
}

void item_1_04FA_Rope::StartRolling() {
  const Ref<item_1_04FA_Ball> ball = scene->Item<item_1_04FA_Ball>();
  // The limit is exclusive: at a radius of 0.5, a ball 0.4 away is caught and one exactly 0.5 away
  // is not.
  if (*currentState == RopeState::ExtendedWithBasket && ball->IsItemVisible() &&
      glm::distance(ball->getPosition(), BasketCenter()) < basketRadius) {
    ball->MoveToPosition(helpers["BasketBallPositionHelper"]->Position(), object, "catchBall");
  } else {
    RunLocked(AnimationSequenceCoroutine());
  }
}

void item_1_04FA_Rope::ComeToRest(const RopeState& state) {
  currentState = &state;
  object->Parent()->Child("FloatingBasket")->SetActive(state == RopeState::ExtendedWithBasket);
  animations->LoopFromStartPose(state.IdleAnimation());
}

Sequence item_1_04FA_Rope::AnimationSequenceCoroutine() {
  // The basket that leaves the water is the rope's own.
  object->Parent()->Child("FloatingBasket")->SetActive(false);
  co_await animations->PlayFromStartPose(currentState->Action());
  ComeToRest(currentState->NextState());
}

Sequence item_1_04FA_Rope::UseRopeSequenceCoroutine() {
  // The basket is put on a raised rope, so an extended one is first wound up by a turn of the
  // handle.
  if (*currentState == RopeState::Extended) co_await scene->Item<item_1_04FA_Handle>()->StartRotationCoroutine();
  ComeToRest(RopeState::ShortWithBasket);
  basketCollider->SetEnabled(true);
}

Sequence item_1_04FA_Rope::HideBallSequenceCoroutine() {
  // Must be set before the sequence starts, since that reads its action and next state from here:
  // the ball is wound up and the rope rests as ShortWithBasket.
  currentState = &RopeState::ExtendedWithBasketAndBall;
  RunLocked(AnimationSequenceCoroutine());
  co_await Seconds(0.1f);
  scene->Item("Ball")->HideAndDisable();
}

Sequence item_1_04FA_Rope::ExitWithBallSequenceCoroutine() {
  co_await Seconds(1);
  scene.As<scene_1_04F_Well>()->startWithBall = false;
  // The meadow reads this when its fade-in completes. Disabling the well below makes IsWellOpen
  // false, which grandfather's successful throw requires.
  Meadow()->withBall = true;
  ReturnToMainRoom("reach_reverse");
  Meadow()->Item("Well")->Disable();
}

DESCRIBE(item_1_04FA_Rope, AItem) {
  FIELD(basketRadius);
  MESSAGE(catchBall);
  type.StoredProperty(
      "CurrentState", [](const Self& rope) { return rope.currentState->value; },
      [](Self& rope, int value) {
        // A stored value that matches no state leaves the present one in place.
        if (const RopeState* state = RopeState::WithValue(value)) rope.currentState = state;
      });
}

Sequence item_1_04FA_Handle::StartRotationCoroutine() {
  Disable();
  animations->StopAnimations();
  // Wakes 1.7 seconds before the end, so that rope and crank move together; the handle stays
  // disabled until that time has passed too.
  co_await animations->Play("rotate_handle", {.endEarly = kWindingTime});
  scene->Item<item_1_04FA_Rope>()->StartRolling();
  co_await Seconds(kWindingTime);
  Enable();
}

Sequence item_1_04FA_Handle::StartReachCoroutine() {
  Disable();
  animations->StopAnimations();
  co_await animations->Play("reach", {.endEarly = kWindingTime});
  Enable();
}

REGISTER(item_1_04FA_Handle, AItem);
