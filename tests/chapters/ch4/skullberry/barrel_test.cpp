#include "chapters/ch4/skullberry/barrel.h"

#include "support/player_test.h"

namespace {

using testing::Contains;
using testing::Not;
using State = item_4_04B_Barrel::State;

class BarrelTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "4_04B_Skullberry";

  static Ref<item_4_04B_Barrel> Barrel() { return MainRoom()->Item<item_4_04B_Barrel>("Barrel"); }
  static bool IsIn(State state) { return Barrel()->IsIn(state); }

  static std::vector<std::string> Checkpoints() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["4_04b_skullberry"]) names.push_back(entry.Name);
    return names;
  }
  // Where the barrel is drawn, beside where it comes to lie.
  static float HeightAboveItsPlaceOnTheSoil() {
    return Barrel()->animations->BonePosition("barrel_body").y - Barrel()->helpers["BarrelGroundHelper"]->Position().y;
  }
  static bool LiesReady() {
    const Ref<item_4_04B_Barrel> barrel = Barrel();
    return barrel->IsIn(State::BarrelOnTheGround) && barrel->onGround && !barrel->onTrampoline &&
           barrel->lyingShape->IsEnabled() && !barrel->hangingShape->IsEnabled() &&
           barrel->barrelOnGroundObstacle->IsEnabled() && !barrel->barrelInWebObstacle1->IsEnabled() &&
           !barrel->barrelInWebObstacle2->IsEnabled();
  }

  // What the vomit does when it reaches the net.
  static void ShootTheNet() { Barrel()->ChangeState(Barrel()->trampolineDamaged ? State::Fall2 : State::Fall1); }

  static void Hangs() {
    LoadLevel(kLevel);
    RunSeconds(2);
    ASSERT_TRUE(IsIn(State::HangOnTheNet));
    ASSERT_TRUE(Barrel()->animations->IsPlaying("net_idle", item_4_04B_Barrel::kNetTrack));
  }
  static void UntilItLies() {
    ASSERT_TRUE(RunUntil([] { return IsIn(State::BarrelOnTheGround); }, 15));
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 15));
    RunSeconds(1);
  }
};

// The net first: the barrel drops onto the trampoline and waits there, and a shot at the trampoline drops it through
// to the soil, where it can be looked into.
TEST_F(BarrelTest, TheNetAndThenTheTrampolineBringItDownInTwoFalls) {
  Hangs();
  ShootTheNet();
  ASSERT_TRUE(RunUntil([] { return Barrel()->onTrampoline; }, 15));
  RunFrames(2);
  EXPECT_TRUE(IsIn(State::OnTheTrampoline));
  EXPECT_FALSE(Barrel()->hangingShape->IsEnabled());
  EXPECT_FALSE(Barrel()->barrelInWebObstacle1->IsEnabled());
  EXPECT_GT(HeightAboveItsPlaceOnTheSoil(), 8);
  EXPECT_THAT(Checkpoints(), Not(Contains("BarrelOnGround")));

  Barrel()->TrampolineHittedEvent(1);
  UntilItLies();
  EXPECT_TRUE(LiesReady());
  EXPECT_NEAR(HeightAboveItsPlaceOnTheSoil(), 0, 0.6);
  EXPECT_THAT(Checkpoints(), Contains("BarrelOnGround"));
  EXPECT_TRUE(Barrel()->trampolineDamaged);
}

// The trampoline first: torn while the barrel still hangs, it changes nothing else, and the net's shot then drops the
// barrel straight through it to the soil without stopping on it. Both hints of the barrel are done with then, so that
// the next dream shows what comes next.
TEST_F(BarrelTest, ATrampolineTornFirstLetsTheNetDropTheBarrelStraightToTheSoil) {
  Hangs();
  ForgetHint("image_4_04B_hint01_kill_spider");
  Barrel()->TrampolineHittedEvent(2);
  RunSeconds(3);
  EXPECT_TRUE(Barrel()->trampolineDamaged);
  EXPECT_TRUE(IsIn(State::HangOnTheNet));
  EXPECT_TRUE(Barrel()->hangingShape->IsEnabled());

  ShootTheNet();
  bool stoppedOnTheTrampoline = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        stoppedOnTheTrampoline |= IsIn(State::OnTheTrampoline) || Barrel()->onTrampoline;
        return IsIn(State::BarrelOnTheGround);
      },
      15));
  UntilItLies();
  EXPECT_FALSE(stoppedOnTheTrampoline);
  EXPECT_TRUE(LiesReady());
  EXPECT_NEAR(HeightAboveItsPlaceOnTheSoil(), 0, 0.6);
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_4_04B_hint04_bathtub_vomit");
}

// A checkpoint of the lying barrel lays it on the soil again, and the sway that the hanging barrel begins a second
// after the level's start does not pull it back into the net.
TEST_F(BarrelTest, ARestoredBarrelOnTheSoilStaysThere) {
  Hangs();
  Barrel()->TrampolineHittedEvent(2);
  RunSeconds(2);
  ShootTheNet();
  UntilItLies();
  const std::size_t saved = Checkpoints().size();

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(LiesReady());
  EXPECT_NEAR(HeightAboveItsPlaceOnTheSoil(), 0, 0.6);
  EXPECT_FALSE(Barrel()->animations->IsPlaying("net_idle", item_4_04B_Barrel::kNetTrack));
  EXPECT_FALSE(Barrel()->isDesarializing);
  EXPECT_EQ(Checkpoints().size(), saved + 1);
}

// Restored on the trampoline, it lies on it again and a shot at the trampoline still drops it.
TEST_F(BarrelTest, ARestoredBarrelOnTheTrampolineCanStillBeShotThrough) {
  Hangs();
  ShootTheNet();
  ASSERT_TRUE(RunUntil([] { return Barrel()->onTrampoline; }, 15));
  RunFrames(2);
  RunSeconds(1);

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(IsIn(State::OnTheTrampoline));
  EXPECT_GT(HeightAboveItsPlaceOnTheSoil(), 8);
  EXPECT_LT(HeightAboveItsPlaceOnTheSoil(), 13);
  Barrel()->TrampolineHittedEvent(1);
  UntilItLies();
  EXPECT_TRUE(LiesReady());
}

// A checkpoint written while it falls out of the net replays the fall: it does not hang there for good.
TEST_F(BarrelTest, ACheckpointInTheFallReplaysIt) {
  Hangs();
  ShootTheNet();
  RunSeconds(0.5f);
  ASSERT_TRUE(IsIn(State::Fall1));

  ComeBackFromACheckpoint(kLevel, 0.5f);
  ASSERT_TRUE(RunUntil([] { return Barrel()->onTrampoline; }, 15));
  RunFrames(2);
  EXPECT_TRUE(IsIn(State::OnTheTrampoline));
  EXPECT_GT(HeightAboveItsPlaceOnTheSoil(), 8);
}

}  // namespace
