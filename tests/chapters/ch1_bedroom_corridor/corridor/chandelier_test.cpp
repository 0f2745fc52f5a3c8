#include "chapters/ch1_bedroom_corridor/corridor/chandelier.h"

#include "chapters/ch1_bedroom_corridor/corridor/collectables.h"
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"
#include "support/player_test.h"

namespace {

using Chandelier = item_1_02_Chandelier_A;

class CorridorChandelierTest : public PlayerTest {
 protected:
  static Ref<Chandelier> Numbered(int number) {
    return MainRoom()->Item<Chandelier>("Chandelier" + std::to_string(number));
  }
  // The first time he sets off, a hand throws him back.
  static void HangHeadUp() {
    LoadLevel("1_02_Corridor2");
    RunSeconds(12);
    const Ref<Chandelier> first = Numbered(1);
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!IsInputLocked() && !Boy()->IsWalking()) Boy()->OrderTo(first);
          return first->glimkinTwisted && !IsInputLocked();
        },
        60));
  }
};

// However the hall is laid out, a jump must not hold the input for ever while the body looks for a place below it.
TEST_F(CorridorChandelierTest, AJumpEndsWhenHisBodyCannotGetBelowTheHead) {
  ASSERT_NO_FATAL_FAILURE(HangHeadUp());
  const Ref<Chandelier> first = Numbered(1), second = Numbered(2);
  second->object->SetPosition(Vec3(70, second->object->Position().y, second->object->Position().z));
  first->JumpBy(1);
  RunSeconds(15);
  EXPECT_TRUE(second->glimkinTwisted);
  EXPECT_FALSE(IsInputLocked());
  EXPECT_FALSE(Boy()->IsWalking());
}

// The knight stands far from every chandelier, so he has to walk there with his head on.
TEST_F(CorridorChandelierTest, OilForTheKnightBringsTheHeadDownFromTheChandelierFirst) {
  ASSERT_NO_FATAL_FAILURE(HangHeadUp());
  for (int number = 1; number < 5; ++number) {
    Numbered(number)->JumpBy(1);
    ASSERT_TRUE(RunUntil([&] { return Numbered(number + 1)->glimkinTwisted && !IsInputLocked(); }));
  }
  const Ref<item_1_02_HeadlessKnight> knight = MainRoom()->Item<item_1_02_HeadlessKnight>();
  const Ref<item_1_02_B_OilCan> oil = Subroom("Subroom_B_Locker")->Item<item_1_02_B_OilCan>();
  oil->AddToInventory();
  ASSERT_TRUE(oil->OnUse(knight));

  ASSERT_TRUE(RunUntil([&] { return knight->IsIn(item_1_02_HeadlessKnight::State::Unrusted) && !IsInputLocked(); }));
  EXPECT_FALSE(Numbered(5)->glimkinTwisted);
  EXPECT_THAT(Place(), IsNear(knight->helpers["StandHelper_OilCan"]->Position(), 0.5f));
}

}  // namespace

TEST_F(CorridorChandelierTest, UpThereTheStickPullsTheHeadDownButNeverWalksHim) {
  ASSERT_NO_FATAL_FAILURE(HangHeadUp());
  TakePad();
  EXPECT_FALSE(Boy()->MoveSystem()->StickSteers());
  PushStick({0, -1});
  RunSeconds(0.3f);
  PushStick({});
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }));
  RunSeconds(2);
  EXPECT_FALSE(Numbered(1)->glimkinTwisted);
  EXPECT_TRUE(Boy()->MoveSystem()->StickSteers());
}

// The stick sends the head on to the next chandelier, and a pull down that the player begins as it lands, once the
// stick has been let go, brings it down from there.
TEST_F(CorridorChandelierTest, APullDownAsTheHeadLandsFromAJumpByTheStickBringsItDown) {
  TakePad();
  ASSERT_NO_FATAL_FAILURE(HangHeadUp());
  PushStick({-1, 0});
  RunSeconds(0.3f);
  PushStick({});
  ASSERT_TRUE(RunUntil([] { return Numbered(2)->glimkinTwisted && Chandelier::jumpInProgress; }));
  RunSeconds(0.5f);
  ASSERT_TRUE(Chandelier::jumpInProgress);
  PushStick({0, -1});
  ASSERT_TRUE(RunUntil([] { return !Chandelier::jumpInProgress; }));
  RunSeconds(0.5f);
  PushStick({});
  EXPECT_TRUE(RunUntil([] { return !Numbered(2)->glimkinTwisted; }, 5));
  EXPECT_FALSE(Numbered(1)->glimkinTwisted);
}

// A stick held through the whole jump has had its move: the head stays in the next chandelier.
TEST_F(CorridorChandelierTest, AStickHeldThroughAJumpMovesTheHeadOnlyOnce) {
  TakePad();
  ASSERT_NO_FATAL_FAILURE(HangHeadUp());
  PushStick({-1, 0});
  ASSERT_TRUE(RunUntil([] { return Numbered(2)->glimkinTwisted && !Chandelier::jumpInProgress; }));
  RunSeconds(1);
  EXPECT_FALSE(Chandelier::jumpInProgress);
  EXPECT_TRUE(Numbered(2)->glimkinTwisted);
  EXPECT_FALSE(Numbered(3)->glimkinTwisted);
  PushStick({});
}
