#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"

// Bursts out at his feet when he first sets off, and throws him back. It comes only once.
class npc_1_02_ClammyHandFirst : public ThrowingHand {
 public:
  enum class State { Hidden, ThrowFirst };

  // A hand that is kept out of sight until it rises by itself.
  Ref<Object> clammyHandToSpawn;

  void RegisterItem() override {
    animations->AddEventCallback("catch_glimkin", this, Locked(&npc_1_02_ClammyHandFirst::CatchGlimkinCoroutine));
    animations->AddEventCallback("release_glimkin", this, Locked(&npc_1_02_ClammyHandFirst::ReleaseGlimkinCoroutine));
    if (clammyHandToSpawn) clammyHandToSpawn->Get<npc_1_02_ClammyHand_A>()->HideAndDisable();
    onLogic.Add(this, &npc_1_02_ClammyHandFirst::OnLogic);
    ChangeState(State::Hidden);
  }
  // Only its hole is left.
  void OnDeserialized() override {
    animations->Once("sunk");
    if (IsIn(State::ThrowFirst)) BreakFloor();
  }

  void Hidden_Enter() { Hide(); }
  void ThrowFirst_Enter() { RunLocked(BurstOut()); }

 private:
  bool ReentersRestoredState() const override { return false; }

  void OnLogic() {
    if (IsIn(State::Hidden) && Boy()->object->Position().x < helpers["ReachPointHelper"]->Position().x)
      ChangeState(State::ThrowFirst);
  }

  Sequence BurstOut() {
    Show();
    animations->Once("sunk");
    Boy()->StopMove();
    Boy()->animations->Once("fear");
    BreakFloor();
    co_await Seconds(0.3f);
    co_await animations->Play("reach");
  }

  Sequence CatchGlimkinCoroutine() {
    co_await HoldAndThrow();
    co_await animations->Play("hides");
    scene->Npc("ClammyHand2")->ChangeState(npc_1_02_ClammyHand_A::State::Hidden);
  }

  Sequence ReleaseGlimkinCoroutine() {
    co_await FlyToRightDoor();
    co_await HitFloor();
    co_await GetUp();
    if (clammyHandToSpawn) Disable();
  }
};
DESCRIBE(npc_1_02_ClammyHandFirst, ThrowingHand) {
  FIELD(clammyHandToSpawn);
  STATES(Hidden, ThrowFirst);
}

// A hand that never comes out.
class npc_1_02_ClammyHandFromDoor : public AItem {
 public:
  enum class State { Hidden, Showing, LookingForGK, Hiding };

  void RegisterItem() override { ChangeState(State::Hidden); }
  void Hidden_Enter() { Hide(); }
};
DESCRIBE(npc_1_02_ClammyHandFromDoor, AItem) { STATES(Hidden, Showing, LookingForGK, Hiding); }
