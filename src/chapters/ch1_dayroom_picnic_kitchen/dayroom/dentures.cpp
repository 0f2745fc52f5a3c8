/*
 * Takes the dentures from hidden, through their flight across the floor, to lying still, where
 * they can be looked at. Events in the boy's animations drive both ends: "dental_remove" throws
 * them, and "dental_react" makes them snap and then disables the item.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/aquarium.h"

// Grandfather's teeth, washed across the floor by the splash. They snap at whoever bends over them, once.
class item_1_03_Dental : public AItem {
 public:
  enum class State { Hidden, Throw, Idle };

  void AwakeItem() override {
    dentalObstacle = ObstacleNamed("dental_obstacle");
    // They block the way only from Idle on, once they have come to rest.
    dentalObstacle->SetEnabled(false);
  }

  void RegisterItem() override {
    OnBoyEvent("dental_remove", this, [this] { ChangeState(State::Throw); });
    OnBoyEvent("dental_react", this, Locked(&item_1_03_Dental::DentalReactSequenceCoroutine));
    ChangeState(State::Hidden);
    onTarget.Add(this, [this] {
      // A tap while they are still flying does nothing. With the aquarium in his arms he refuses,
      // and they stay ready for later.
      if (IsIn(State::Idle)) RunLocked(IsHoldingAquarium() ? RefuseWithFullHands() : BoyActs("dental_look"));
    });
  }

  void Hidden_Enter() {
    HideAndDisable();
    animations->StopAnimations();
  }

  Sequence Throw_Enter() {
    ShowAndEnable();
    co_await animations->Play("throw");
    ChangeState(State::Idle);
  }

  void Idle_Enter() {
    dentalObstacle->SetEnabled(true);
    animations->Loop("idle");
  }

 private:
  Sequence DentalReactSequenceCoroutine() {
    co_await animations->Play("idle2");
    Disable();
  }

  Ref<PathObstacle> dentalObstacle;
};
DESCRIBE(item_1_03_Dental, AItem) { STATES(Hidden, Throw, Idle); }
