#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"

// On the parent of the four hands: chooses the one that acts, and keeps the exit shut until one of them is killed.
class mono_1_02_ClammyHandsManager : public Component {
 public:
  void OnCreate() override {
    for (std::size_t i = 0; i < hands.size(); ++i)
      hands[i] = object->Child("ClammyHand" + std::to_string(i + 1))->Get<Hand>();
  }

  void OnFrame() override {
    ChooseNearest();
    if (!startedHand4ToHideDoor && hands[3]->HasState() && !hands[3]->IsIn(Hand::State::Hidden)) {
      startedHand4ToHideDoor = true;
      MainRoom()->Item("LeftDoor")->Disable();
    }
    if (!finishing && std::ranges::any_of(hands, [](Ref<Hand> hand) { return hand->killedByShard; })) EndFight();
  }

 private:
  using Hand = npc_1_02_ClammyHand_A;

  // The hand in the ceiling loses sight of him at its barrier.
  bool TakesPart(Ref<Hand> hand) const {
    return hand != hands[2] || Boy()->object->Position().x >= hand->helpers["FakeAttackBarrierX"]->Position().x;
  }

  void ChooseNearest() const {
    const Ref<Hand> winner = std::ranges::min(hands, {}, [this](Ref<Hand> hand) {
      return TakesPart(hand) ? Distance(hand->object, Boy()->GetHeadHelper()) : std::numeric_limits<float>::max();
    });
    for (const Ref<Hand>& hand : hands) hand->nearestHand = hand == winner;
  }

  void EndFight() {
    finishing = true;
    for (const Ref<Hand>& hand : hands) {
      hand->active = false;
      if (!hand->killedByShard) hand->ChangeState(Hand::State::Hiding);
    }
    MainRoom()->Item("LeftDoor")->Enable();
  }

  std::array<Ref<Hand>, 4> hands;
  bool finishing = false;
  bool startedHand4ToHideDoor = false;
};
REGISTER(mono_1_02_ClammyHandsManager, Component);
