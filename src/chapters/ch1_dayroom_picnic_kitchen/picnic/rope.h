#pragma once

#include "chapters/chapter.h"
#include "core/state/extended_enum.h"

// Each turn of the handle winds it down or up. With the basket on it, it can fish out the ball.
class item_1_04FA_Rope : public AItem {
 public:
  // Named after its idle animation.
  class RopeState : public AExtendedEnum {
   public:
    static const RopeState Unknown, Short, ShortWithBasket, Extended, ExtendedWithBasket, ExtendedWithBasketAndBall;

    // Empty for a value that no state has.
    static const RopeState* WithValue(int value);

    const std::string& IdleAnimation() const { return name; }
    // What a turn of the handle plays, and where it leads.
    const std::string& Action() const { return action_; }
    const RopeState& NextState() const { return *WithValue(_nextState); }

   private:
    RopeState(int value, std::string idle, std::string action, int next)
        : AExtendedEnum(value, std::move(idle)), action_(std::move(action)), _nextState(next) {}

    std::string action_;
    int _nextState;
  };

  // How near the middle of the lowered basket the ball must float to be caught.
  float basketRadius = 0.5f;

  void RegisterItem() override;
  void OnDeserialized() override;

  const RopeState& CurrentState() const { return *currentState; }
  Vec2 BasketCenter() const { return helpers["BasketCenterHelper"]->Position(); }

  void StartScene(bool withBasket);
  void StartRolling();
  // The ball has drifted right into the basket.
  void catchBall() { RunLocked(HideBallSequenceCoroutine()); }

 private:
  friend Description<item_1_04FA_Rope>;

  void ComeToRest(const RopeState& state);
  Sequence AnimationSequenceCoroutine();
  Sequence UseRopeSequenceCoroutine();
  Sequence HideBallSequenceCoroutine();
  Sequence ExitWithBallSequenceCoroutine();

  Ref<SphereCollider> basketCollider;
  const RopeState* currentState = &RopeState::Short;
};

// The crank. Its puppet has the boy's arms too.
class item_1_04FA_Handle : public AItem {
 public:
  void RegisterItem() override { onClick.Add(this, Locked(&item_1_04FA_Handle::StartRotationCoroutine)); }

  Sequence StartRotationCoroutine();
  // He stretches for the ball, in vain.
  void StartReachAnimation() { RunLocked(StartReachCoroutine()); }

 private:
  Sequence StartReachCoroutine();
};
