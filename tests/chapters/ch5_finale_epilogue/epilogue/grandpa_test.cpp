#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"

#include "support/player_test.h"

namespace {

using TV = item_6_01_TV;

class EpilogueGrandpaTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "6_01_Epilog";

  static Ref<npc_6_01_Grandpa> Grandpa() { return MainRoom()->Npc<npc_6_01_Grandpa>("Grandpa"); }
  static Ref<TV> Television() { return MainRoom()->Item<TV>("TV"); }
  // From a fresh start, through the kiss, until he chokes.
  static void UntilHeChokes() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Grandpa()->chokeInProgress; }, 60));
  }
};

// The set is switched on only by the bone in flight, so a checkpoint of the rescue written with it still off must not
// leave the set dark and deaf for good: the credits, and with them the end, lie behind it.
TEST_F(EpilogueGrandpaTest, ARescueSavedBeforeTheBoneHitTheButtonComesBackWithTheTelevisionOn) {
  UntilHeChokes();
  Grandpa()->standHappy = true;
  ASSERT_TRUE(Television()->IsIn(TV::State::TurnedOff));

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(Grandpa()->standHappy);
  EXPECT_TRUE(Grandpa()->animations->IsPlaying("stand_happy"));
  EXPECT_TRUE(Television()->IsIn(TV::State::TurnedOn));
  EXPECT_TRUE(Television()->IsItemEnabled());
  EXPECT_TRUE(Television()->animations->IsPlaying("on"));
}

// On a pad a hold that is not pressed on lets go: the boy steps back in front of him, the grandfather chokes on and can
// be held again, and his minute starts afresh.
TEST_F(EpilogueGrandpaTest, AFailedHoldLetsHimChokeOnWithHisMinuteStartedAgain) {
  UntilHeChokes();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }));
  // The tap that gets him down from his seat sends him to his grandfather; the pad takes over on the way.
  Tap(Vec2(Grandpa()->GetGeometryCenterPosition()));
  TakePad();
  ASSERT_TRUE(RunUntil([] { return CursorManager::effortCursor; }));
  // He struggles along with the boy.
  ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("effort_choke_loop_0"); }, 3));

  // He walks back, and does not slide.
  ASSERT_TRUE(RunUntil([] { return Boy()->IsWalking() && Place().x < 5.5f; }));
  EXPECT_EQ(Playing(), "walk_sad");
  ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking() && !IsInputLocked(); }));
  EXPECT_THAT(Place(), IsNear(Grandpa()->helpers["StandHelper"]->Position(), 0.3f));
  EXPECT_EQ(Boy()->Facing(), Glimkin::kRight);
  EXPECT_TRUE(Grandpa()->animations->IsPlaying("wrong"));
  EXPECT_TRUE(Grandpa()->chokeInProgress);
  EXPECT_TRUE(Grandpa()->IsItemEnabled());
  EXPECT_LT(Grandpa()->effortTime, 3);
}

}  // namespace
