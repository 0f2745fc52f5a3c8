/*
 * Checks a state machine whose steps are methods named after their states, some of them sequences
 * that take time. The latch writes down the steps it goes through, and the tests compare them
 * after changes that queue up and after a stored state is put back.
 */
#include "engine/world/state_machine.h"

#include "engine/world/describe.h"
#include "support/world_test.h"

using testing::ElementsAre;

namespace {

class Latch : public StateMachine {
 public:
  enum class State { Shut, Ajar, Open };
  std::vector<std::string> steps;
  bool reenters = true;

  void Shut_Enter() { steps.emplace_back("enter Shut"); }
  void Shut_Exit() { steps.emplace_back("exit Shut"); }
  Sequence Ajar_Enter() {
    steps.emplace_back("enter Ajar");
    co_await Seconds(2);
    steps.emplace_back("Ajar runs on");
  }
  // Leaving this state takes a second, during which the machine still counts as being in it.
  Sequence Ajar_Exit() { co_await Seconds(1); }
  void Open_Update() { ChangeState(State::Shut); }
  void OnDeserialized() override { steps.push_back("restored " + StateName()); }
  bool ReentersRestoredState() const override { return reenters; }
};
using enum Latch::State;

class States : public WorldTest {
 protected:
  Ref<Latch> latch = World::Create("Door")->Add<Latch>();
};

}  // namespace

DESCRIBE(Latch, StateMachine) { STATES(Shut, Ajar, Open); }

TEST_F(States, ChangesCompleteInOrderAfterTheExitStep) {
  latch->ChangeState(Shut);
  latch->ChangeState(Shut);
  latch->ChangeState(Ajar);
  latch->ChangeState(Open);
  EXPECT_TRUE(latch->IsIn(Shut));
  // The second change to Shut enters nothing again. The exit step has run, but the machine stays
  // in Shut until frames pass, and the change to Open waits its turn.
  EXPECT_THAT(latch->steps, ElementsAre("enter Shut", "exit Shut"));
  RunSeconds(0.9f);
  EXPECT_TRUE(latch->IsIn(Ajar));
  RunSeconds(2);
  // Ajar is left after about one second. Open then sends the machine back to Shut in its update.
  // Ajar's enter sequence isn't stopped by this and goes on at two seconds, so its word comes
  // last.
  EXPECT_THAT(latch->steps, ElementsAre("enter Shut", "exit Shut", "enter Ajar", "enter Shut", "Ajar runs on"));
}

TEST_F(States, ARestoreDropsPendingChangesAndEntersAgainUnlessDeclined) {
  const Member& stored = *latch->GetType().FindMember("stateMachine");
  latch->ChangeState(Shut);
  const Value shut = stored.Get(Instance::Of(*latch));
  for (const bool reenters : {true, false}) {
    latch->reenters = reenters;
    latch->ChangeState(Ajar);
    // Cleared after the change, so that the exit from Shut is left out. An "enter Ajar" showing up
    // later would mean that the pending change had survived the restore.
    latch->steps.clear();
    stored.Set(Instance::Of(*latch), shut);
    latch->object->NotifyRestored();
    RunFrames(3);
    const std::vector<std::string> all{"restored Shut", "enter Shut"};
    EXPECT_EQ(latch->steps, std::vector(all.begin(), all.begin() + (reenters ? 2 : 1)));
  }
}
