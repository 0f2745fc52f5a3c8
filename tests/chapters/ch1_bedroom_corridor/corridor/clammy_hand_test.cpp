/*
 * Puts single hands of the corridor level into a state directly and checks where they end up some
 * seconds later. SetUp plays the level for 12 s and insists that input is free, so a lock seen in
 * a test was taken after that.
 */
#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"

#include "support/player_test.h"

namespace {

using Hand = npc_1_02_ClammyHand_A;

class ClammyHandTest : public PlayerTest {
 protected:
  void SetUp() override {
    LoadLevel("1_02_Corridor2");
    RunSeconds(12);
    ASSERT_FALSE(IsInputLocked());
  }
  static Ref<Hand> HandNamed(std::string_view name) { return MainRoom()->Npc<Hand>(name); }
};

TEST_F(ClammyHandTest, AnOrdinaryRiseGivesBackNoLockThatItDidNotTake) {
  // Held to the end of the test, so the last check fails if the rise releases a lock that it never
  // took.
  const InputLock lock;
  HandNamed("ClammyHand2")->ChangeState(Hand::State::Showing);
  RunSeconds(3);
  EXPECT_TRUE(IsInputLocked());
}

// The knight's blow can land while a hand is still on its way up or down.
TEST_F(ClammyHandTest, AHandThatIsKilledWhileItRisesStaysDying) {
  const Ref<Hand> rising = HandNamed("ClammyHand4");
  rising->ChangeState(Hand::State::Showing);
  RunFrames(2);
  ASSERT_TRUE(rising->IsIn(Hand::State::Showing));
  rising->KillByShard();
  RunSeconds(3);
  EXPECT_TRUE(rising->IsIn(Hand::State::Agony));
}

TEST_F(ClammyHandTest, AHandThatIsKilledWhileItHidesStaysDying) {
  const Ref<Hand> hiding = HandNamed("ClammyHand2");
  hiding->ChangeState(Hand::State::Showing);
  // A risen hand may already be hiding again when it is polled, so either state counts as the rise
  // being over.
  ASSERT_TRUE(RunUntil([&] { return hiding->IsIn(Hand::State::Idle, Hand::State::Hiding); }));
  hiding->ChangeState(Hand::State::Hiding);
  RunFrames(2);
  ASSERT_TRUE(hiding->IsIn(Hand::State::Hiding));
  hiding->KillByShard();
  RunSeconds(3);
  EXPECT_TRUE(hiding->IsIn(Hand::State::Agony));
}

}  // namespace
