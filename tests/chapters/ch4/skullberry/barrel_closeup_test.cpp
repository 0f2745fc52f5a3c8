#include "chapters/ch4/skullberry/barrel_closeup.h"

#include "chapters/ch4/skullberry/barrel.h"
#include "chapters/ch4/skullberry/ground.h"
#include "chapters/ch4/skullberry/skullberry_plant.h"
#include "chapters/ch4/skullberry/spider.h"
#include "support/player_test.h"

namespace {

using testing::Contains;
using testing::Not;
using Faucet = item_4_04B_Faucet;
using Can = item_4_04B_WateringCan;
using BarrelAbove = item_4_04B_A_Barrel;

class BarrelCloseUpTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "4_04B_Skullberry";

  static Ref<Faucet> TheFaucet() { return MainRoom()->Item<Faucet>("Faucet"); }
  static Ref<Can> TheCan() { return MainRoom()->Item<Can>("WateringCan"); }
  static Ref<item_4_04B_Barrel> LyingBarrel() { return MainRoom()->Item<item_4_04B_Barrel>("Barrel"); }
  static Ref<BarrelAbove> BarrelFromAbove() { return Subroom("Subroom_A_Barrel")->Item<BarrelAbove>("Barrel"); }

  static std::vector<std::string> Checkpoints() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["4_04b_skullberry"]) names.push_back(entry.Name);
    return names;
  }
  // A change of state, and the lock of its sequence, come in the next frame.
  static void UntilFree(float limit = 30) {
    RunFrames(2);
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, limit));
    RunFrames(2);
  }
  // The hints before this one are done with, so that the next dream shows whether it is.
  static void SolvedBefore(int hint) {
    const char* const hints[] = {"image_4_04B_hint01_kill_spider",      "image_4_04B_hint02_barrel_vomit",
                                 "image_4_04B_hint03_trampoline_vomit", "image_4_04B_hint04_bathtub_vomit",
                                 "image_4_04B_hint05_watering_can",     "image_4_04B_hint06_tap",
                                 "image_4_04B_hint07_tap_use"};
    for (int i = 0; i < hint - 1; ++i) ForgetHint(hints[i]);
  }

  static void Opened() {
    LoadLevel(kLevel);
    UntilFree(40);
  }
  // His head drops onto the spider, which dies, and he walks on in its body.
  static void InTheSpidersBody() {
    Opened();
    const Ref<npc_4_04B_Spider> spider = MainRoom()->Npc<npc_4_04B_Spider>("Spider");
    spider->ChangeState(npc_4_04B_Spider::State::Death);
    RunFrames(2);
    Boy()->object->SetPosition(spider->object->Position() + Vec3(0, 0.3f, 0));
    ASSERT_TRUE(RunUntil([&] { return spider->killedByGlimkin; }, 30));
    UntilFree();
    ASSERT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Walk);
  }
  static void TakeTheFaucet() {
    TheFaucet()->OnTargetCollect();
    UntilFree();
    ASSERT_TRUE(TheFaucet()->onGround);
    TheFaucet()->OnTargetCollect();
    UntilFree();
    ASSERT_TRUE(TheFaucet()->IsCarried());
  }
  // What the vomit does when it meets the cocoon, and his take of the can then.
  static void OpenAndTakeTheCan() {
    TheCan()->ChangeState(Can::State::CocoonVomited);
    ASSERT_TRUE(RunUntil([] { return TheCan()->IsIn(Can::State::WateringCan); }, 15));
    UntilFree();
    TheCan()->OnTargetCollect();
    UntilFree();
    ASSERT_TRUE(TheCan()->IsCarried());
  }
  static void BarrelOnTheSoil() {
    LyingBarrel()->trampolineDamaged = true;
    LyingBarrel()->ChangeState(item_4_04B_Barrel::State::Fall2);
    ASSERT_TRUE(RunUntil([] { return LyingBarrel()->IsIn(item_4_04B_Barrel::State::BarrelOnTheGround); }, 15));
    UntilFree();
  }
  static void LookInto() {
    EnterSubroom("Subroom_A_Barrel");
    ASSERT_TRUE(RunUntil([] { return Subroom("Subroom_A_Barrel")->IsCurrent(); }, 10));
    UntilFree();
  }
};

// The first time he comes to it in the spider's body he knocks it out of the pipe, and the second time he takes it.
TEST_F(BarrelCloseUpTest, TheFaucetFallsAtTheFirstArrivalAndIsTakenAtTheSecond) {
  InTheSpidersBody();
  SolvedBefore(6);
  TheFaucet()->OnTargetCollect();
  UntilFree();
  EXPECT_TRUE(TheFaucet()->IsIn(Faucet::State::CanBeTaken));
  EXPECT_TRUE(TheFaucet()->onGround);
  EXPECT_FALSE(TheFaucet()->colliders[0]->IsEnabled());
  EXPECT_TRUE(TheFaucet()->colliders[1]->IsEnabled());
  EXPECT_FALSE(TheFaucet()->IsCarried());
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_4_04B_hint07_tap_use");

  TheFaucet()->OnTargetCollect();
  UntilFree();
  EXPECT_TRUE(TheFaucet()->IsIn(Faucet::State::Taken));
  EXPECT_TRUE(TheFaucet()->IsCarried());
  EXPECT_FALSE(TheFaucet()->IsItemEnabled());
  EXPECT_THAT(Checkpoints(), Contains("FaucetTaken"));
}

// The rolling head can only nudge it; it stays in its pipe.
TEST_F(BarrelCloseUpTest, TheHeadOnlyNudgesTheFaucet) {
  Opened();
  TheFaucet()->OnTargetCollect();
  UntilFree();
  EXPECT_TRUE(TheFaucet()->IsIn(Faucet::State::InPipe));
  EXPECT_FALSE(TheFaucet()->onGround);
}

// A checkpoint after the take brings the faucet back with him, and neither takes it again nor lays it on the soil.
TEST_F(BarrelCloseUpTest, ARestoredFaucetThatWasTakenStaysTaken) {
  InTheSpidersBody();
  TakeTheFaucet();
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(TheFaucet()->IsIn(Faucet::State::Taken));
  EXPECT_TRUE(TheFaucet()->IsCarried());
  EXPECT_FALSE(TheFaucet()->IsItemEnabled());
  EXPECT_NE(Boy()->animations->Playing(), "tap_take");
  EXPECT_EQ(std::ranges::count(InventoryManager::CarriedNames(), "Faucet"), 1);
}

// The vomit opens the cocoon, whether the bathtub sent it down or not, and its hint is done with; the can is taken,
// written in a checkpoint once he carries it, and a restore leaves its place empty.
TEST_F(BarrelCloseUpTest, TheCocoonOpensAndTheCanIsTakenAndKept) {
  InTheSpidersBody();
  SolvedBefore(4);
  TheCan()->ChangeState(Can::State::CocoonVomited);
  ASSERT_TRUE(RunUntil([] { return TheCan()->IsIn(Can::State::WateringCan); }, 15));
  EXPECT_TRUE(TheCan()->canBeTaken);
  EXPECT_TRUE(TheCan()->IsItemEnabled());
  EXPECT_FALSE(TheCan()->object->Child("ColliderCocoon")->IsActive());
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_4_04B_hint05_watering_can");
  UntilFree();

  TheCan()->OnTargetCollect();
  UntilFree();
  EXPECT_TRUE(TheCan()->IsCarried());
  EXPECT_TRUE(TheCan()->isTaken);
  EXPECT_FALSE(TheCan()->IsItemEnabled());
  EXPECT_FALSE(ObstacleNamed("WateringCanObstacle")->IsEnabled());
  EXPECT_THAT(Checkpoints(), Contains("WateringCanTaken"));

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(TheCan()->IsCarried());
  EXPECT_FALSE(TheCan()->IsItemEnabled());
  EXPECT_FALSE(TheCan()->object->Child("ColliderCocoon")->IsActive());
}

// Without the faucet he only tips the empty can over the barrel: it comes back to him, nothing is filled, nothing
// saved, and the hint of the filling still stands.
TEST_F(BarrelCloseUpTest, TheEmptyCanWithoutTheFaucetChangesNothing) {
  InTheSpidersBody();
  BarrelOnTheSoil();
  OpenAndTakeTheCan();
  SolvedBefore(8);
  LookInto();
  EXPECT_TRUE(TheCan()->OnUse(BarrelFromAbove()));
  UntilFree();
  EXPECT_TRUE(TheCan()->IsCarried());
  EXPECT_FALSE(BarrelFromAbove()->filledCan);
  EXPECT_TRUE(Subroom("Subroom_A_Barrel")->IsCurrent());
  EXPECT_THAT(Checkpoints(), Not(Contains("FillWateringCan")));
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_4_04B_hint08_fill_can");
  EXPECT_FALSE(TheCan()->OnUse(MainRoom()->Npc("Skullberry")));
}

// The faucet used on the lying barrel in the main room: he looks in, and it is fitted in the close-up. The can is
// filled there; he is back in the main room with the full can, which a restore gives him again, with the faucet still
// fitted.
TEST_F(BarrelCloseUpTest, TheFittedFaucetFillsTheCanAndARestoreKeepsItFull) {
  InTheSpidersBody();
  BarrelOnTheSoil();
  TakeTheFaucet();
  OpenAndTakeTheCan();
  // What a tap on the barrel would take up by itself: the faucet meant for it before anything else.
  EXPECT_EQ(BarrelFromAbove()->AutoPinningItem(), nullptr);
  TheCan()->commonTargetItem = BarrelFromAbove();
  EXPECT_EQ(BarrelFromAbove()->AutoPinningItem(), TheCan()->inventoryItemData);
  TheFaucet()->commonTargetItem = BarrelFromAbove();
  EXPECT_EQ(BarrelFromAbove()->AutoPinningItem(), TheFaucet()->inventoryItemData);
  TheCan()->commonTargetItem = TheFaucet()->commonTargetItem = nullptr;
  EXPECT_FALSE(TheFaucet()->OnUse(MainRoom()->Npc("Skullberry")));
  EXPECT_TRUE(TheFaucet()->OnUse(LyingBarrel()));
  ASSERT_TRUE(RunUntil([] { return Subroom("Subroom_A_Barrel")->IsCurrent(); }, 10));
  UntilFree();
  EXPECT_TRUE(BarrelFromAbove()->IsIn(BarrelAbove::State::BarrelWithFaucet));
  EXPECT_FALSE(TheFaucet()->IsCarried());
  EXPECT_TRUE(BarrelFromAbove()->faucetCollider->IsEnabled());
  EXPECT_FALSE(BarrelFromAbove()->barrelCollider->IsEnabled());

  EXPECT_TRUE(TheCan()->OnUse(BarrelFromAbove()));
  ASSERT_TRUE(RunUntil([] { return MainRoom()->IsCurrent(); }, 20));
  UntilFree();
  EXPECT_TRUE(BarrelFromAbove()->filledCan);
  EXPECT_TRUE(TheCan()->IsCarried());
  EXPECT_EQ(TheCan()->inventoryItemData->iconSprite, BarrelFromAbove()->iconWateringCanFullfilledSprite);
  EXPECT_THAT(Checkpoints(), Contains("FillWateringCan"));

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(TheCan()->IsCarried());
  EXPECT_EQ(TheCan()->inventoryItemData->iconSprite, BarrelFromAbove()->iconWateringCanFullfilledSprite);
  EXPECT_TRUE(BarrelFromAbove()->IsIn(BarrelAbove::State::BarrelWithFaucet));
  EXPECT_EQ(TheCan()->commonTargetItem, MainRoom()->Npc("Skullberry"));

  EXPECT_TRUE(TheCan()->OnUse(MainRoom()->Npc("Skullberry")));
  ASSERT_TRUE(RunUntil(
      [] { return MainRoom()->Npc<npc_4_04B_Skullberry>("Skullberry")->IsIn(npc_4_04B_Skullberry::State::Dead); }, 20));
  EXPECT_FALSE(TheCan()->IsCarried());
}

// Come up to the hanging barrel on the panes, he reaches out and sets it swinging in its sack.
TEST_F(BarrelCloseUpTest, HisTouchSwingsTheHangingBarrel) {
  InTheSpidersBody();
  LyingBarrel()->onTarget();
  ASSERT_TRUE(
      RunUntil([] { return LyingBarrel()->animations->IsPlaying("net_hit", item_4_04B_Barrel::kNetTrack); }, 5));
  UntilFree();
  EXPECT_TRUE(LyingBarrel()->IsIn(item_4_04B_Barrel::State::HangOnTheNet));
  ASSERT_TRUE(
      RunUntil([] { return LyingBarrel()->animations->IsPlaying("net_idle", item_4_04B_Barrel::kNetTrack); }, 5));
}

// Tapped from the panes, the lying barrel hands his walk to the soil: he jumps down, walks up to it and looks in.
TEST_F(BarrelCloseUpTest, TheLyingBarrelTappedFromThePanesIsReachedByAJumpDown) {
  InTheSpidersBody();
  BarrelOnTheSoil();
  const Ref<item_4_04B_Ground> ground = MainRoom()->Item<item_4_04B_Ground>("Ground");
  ground->RunLocked(ground->JumpOnGlassSequenceCoroutine());
  UntilFree();
  ASSERT_TRUE(ground->IsIn(item_4_04B_Ground::State::OnTheGlass));
  // As at a tap on it: the pointer is over it, and it is the item tapped last.
  CursorManager::itemOver = LyingBarrel();
  UserInterfaceManager::lastClickedItem = LyingBarrel();
  Boy()->OrderTo(LyingBarrel());
  EXPECT_EQ(ground->postponeItem, LyingBarrel());
  ASSERT_TRUE(RunUntil([] { return Subroom("Subroom_A_Barrel")->IsCurrent(); }, 30));
  EXPECT_TRUE(ground->IsIn(item_4_04B_Ground::State::OnTheGround));
}

}  // namespace
