#include "chapters/ch1_dayroom_picnic_kitchen/picnic/floating_ball.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/rope.h"

namespace {

constexpr Vec2 kEllipse{3.7f, 3.3f};
constexpr float kCatchTime = 0.25f;

}  // namespace

void item_1_04FA_Ball::RegisterItem() {
  movement_ = Run(Drift());
  onClick.Add(this, [this] { scene->Item<item_1_04FA_Handle>()->StartReachAnimation(); });
}

void item_1_04FA_Ball::StartScene(bool withBall) {
  if (withBall) {
    ShowAndEnable();
  } else {
    HideAndDisable();
  }
}

void item_1_04FA_Ball::MoveToPosition(Vec2 target, Ref<Object> callbackTarget, std::string methodCallback) {
  movement_ = Run(CurveTo(target, callbackTarget, std::move(methodCallback)));
}

Sequence item_1_04FA_Ball::Drift() {
  const Vec2 crossCenter = getPosition();
  for (float angle = 0;;) {
    angle += Random::Index(100) < 50 ? Random::Range(160, 200) : Random::Range(50, 100);
    crossTarget = crossCenter + kEllipse * Rotated({1, 0}, angle);
    co_await Glide(object, crossTarget, glm::distance(getPosition(), crossTarget) * crossTime);
  }
}

// An arc about a point behind the middle of the way, so that it bulges to where the ball was drifting.
Sequence item_1_04FA_Ball::CurveTo(Vec2 target, Ref<Object> callbackTarget, std::string methodCallback) {
  const Vec2 start = getPosition();
  const Vec2 direction = Normalized(crossTarget - start);
  const Vec2 center = (start + target) / 2.f - direction * std::min(glm::distance(start, target) / 2, 1.f);
  const Vec2 from = start - center;
  const Vec2 to = target - center;
  co_await Over(kCatchTime, [&](float progress) {
    const float radius = Lerp(glm::length(from), glm::length(to), progress);
    object->SetPosition(center + Rotated({radius, 0}, LerpAngle(AngleOf(from), AngleOf(to), progress)));
  });
  if (callbackTarget) callbackTarget->Send(methodCallback);
}

DESCRIBE(item_1_04FA_Ball, AItem) { FIELD(crossTime); }

// On the floating basket: shows when to turn the handle. A ring closes in while the ball is heading for the basket, and
// the glows light up just before it is there, early enough for a hand to answer.
class CatchSignal : public Component {
 public:
  Ref<item_1_04FA_Rope> rope;
  Ref<item_1_04FA_Ball> ball;
  Ref<Renderer> ring;
  Ref<Object> glows;

  void OnLateFrame() override {
    const Vec2 basket = rope->BasketCenter();
    const Vec2 now = ball->getPosition();
    const auto passesBasketBefore = [&](Vec2 end) {
      return ball->IsItemVisible() &&
             glm::distance(ClosestPointOnSegment(basket, now, end), basket) < rope->basketRadius;
    };

    ring->SetEnabled(passesBasketBefore(ball->Heading()));
    ring->object->SetLocalScale(Vec2(std::max(1.f, 0.3f + 0.8f * glm::distance(now, basket))));
    glows->SetActive(passesBasketBefore(now + Normalized(ball->Heading() - now) * kReactionTime / ball->crossTime));
  }

 private:
  static constexpr float kReactionTime = 0.18f;
};
DESCRIBE(CatchSignal, Component) {
  FIELD(rope);
  FIELD(ball);
  FIELD(ring);
  FIELD(glows);
}
