#include "chapters/ch5_finale_epilogue/epilogue/family.h"

#include <cmath>

#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"
#include "support/player_test.h"

namespace {

// The dog and the eelpout of the family table, with the boy to their left, in "test_family".
class FamilyTest : public PlayerTest {
 protected:
  void SetUp() override {
    LoadLevel("test_family");
    RunSeconds(0.5f);
  }

  static Ref<npc_6_01_Devirez> Dog() { return MainRoom()->Npc("Devirez").As<npc_6_01_Devirez>(); }
  static Ref<npc_6_01_Eelpout> Eelpout() { return MainRoom()->Npc("Eelpout").As<npc_6_01_Eelpout>(); }
  static std::string DogPlays() { return std::string(Dog()->animations->Playing()); }
  static Ref<Object> Head() { return mono_6_01_EelpoutBone::registeredBone; }
  static float HeadTurn() { return std::fmod(std::fmod(Head()->Rotation(), 360.f) + 360, 360.f); }
  static std::string Skin() { return Eelpout()->animations->skeletonAnimation->Skin(); }
  // Level with its head bone, `side` units to the left (-) or the right (+) of it.
  static void PutHimLevelWithTheHead(float side) {
    Boy()->object->SetPosition(Vec2(Head()->Position()) + Vec2(side, 0));
  }
  static void PutHimAt(float x) { Boy()->object->SetX(x); }
  static float LoveX() { return Eelpout()->helpers["LoveHelper"]->Position().x; }
  static void MakeItHappy() {
    Eelpout()->Run(Eelpout()->ReactionHappySequenceCoroutine());
    RunSeconds(3);
  }

  // Seconds until the dog's next bark begins.
  static float UntilTheBark(float limit) {
    float waited = 0;
    for (; waited < limit && DogPlays() == "sit_bark"; waited += Time::kFrame) RunFrames(1);
    for (; waited < limit && DogPlays() != "sit_bark"; waited += Time::kFrame) RunFrames(1);
    return waited;
  }
};

// Afraid, it frets and barks first 5 to 15 s after it starts, then every 2 to 8 s and the bark's length; relieved, it
// pants on and never barks again.
TEST_F(FamilyTest, TheDogFretsBarksNowAndThenAndIsRelievedForGood) {
  EXPECT_EQ(DogPlays(), "sit_normal_loop");
  Dog()->Run(Dog()->ReactionFearSequenceCoroutine());
  EXPECT_EQ(DogPlays(), "sit_anxious_start");
  ASSERT_TRUE(RunUntil([] { return DogPlays() == "sit_anxious_loop"; }, 2));
  EXPECT_TRUE(Dog()->fearInProgress);
  const float bark = Dog()->animations->skeletonAnimation->GetRig()->FindAnimation("sit_bark")->length;

  const float first = UntilTheBark(20);
  EXPECT_GE(first, 5 - 0.05f);
  EXPECT_LE(first, 15 + 0.05f);
  for (int later = 0; later < 4; ++later) {
    const float next = UntilTheBark(20);
    EXPECT_GE(next, 2 + bark - 0.1f);
    EXPECT_LE(next, 8 + bark + 0.1f);
  }

  ASSERT_TRUE(RunUntil([] { return DogPlays() == "sit_anxious_loop"; }, 2));
  Dog()->Run(Dog()->ReactionHappySequenceCoroutine());
  EXPECT_FALSE(Dog()->fearInProgress);
  EXPECT_EQ(DogPlays(), "sit_relief_loop");
  EXPECT_FALSE(RunUntil([] { return DogPlays() != "sit_relief_loop"; }, 30));
}

// A rescue that comes while it barks leaves it relieved once the bark is over, and not afraid for good.
TEST_F(FamilyTest, ARescueDuringTheBarkLeavesTheDogRelieved) {
  Dog()->Run(Dog()->ReactionFearSequenceCoroutine());
  ASSERT_LT(UntilTheBark(20), 20);
  RunSeconds(0.1f);
  Dog()->Run(Dog()->ReactionHappySequenceCoroutine());
  EXPECT_EQ(DogPlays(), "sit_relief_loop");
  EXPECT_FALSE(RunUntil([] { return DogPlays() != "sit_relief_loop"; }, 20)) << DogPlays();
}

// Its head looks a little above him, and never further down than 238 degrees: level on his left 170, on his right
// 350, which is held at 238. Each frame it covers a 0.9 s share of the way left.
TEST_F(FamilyTest, TheEelpoutsHeadTurnsAfterHimNoFurtherDownThan238Degrees) {
  struct Case {
    float side;
    float turn;
  };
  for (const Case& each : {Case{-4, 170}, Case{6, 238}, Case{-4, 170}}) {
    PutHimLevelWithTheHead(each.side);
    RunSeconds(8);
    EXPECT_NEAR(HeadTurn(), each.turn, 0.5f) << "with him at " << each.side;
  }

  PutHimLevelWithTheHead(6);
  const float before = HeadTurn();
  RunFrames(1);
  EXPECT_NEAR(HeadTurn() - before, (238 - before) * Time::kFrame / 0.9f, 0.01f);
}

// Its drawn head follows the bone, which lies where the head is drawn: the snout lies to the left of the neck, as the
// fish faces him, and lower when it looks further down.
TEST_F(FamilyTest, TheDrawnHeadLooksWhereTheBoneTurns) {
  const Ref<Skeleton> puppet = Eelpout()->animations->skeletonAnimation;
  EXPECT_THAT(Head()->Position(), IsNear(puppet->BonePosition("head"), 0.03f));
  const auto snoutBelowNeck = [&] { return puppet->BonePosition("eye_far").y - puppet->BonePosition("head").y; };
  PutHimLevelWithTheHead(-4);
  RunSeconds(8);
  EXPECT_LT(puppet->BonePosition("eye_far").x, puppet->BonePosition("head").x);
  const float level = snoutBelowNeck();
  PutHimLevelWithTheHead(6);
  RunSeconds(8);
  EXPECT_LT(puppet->BonePosition("eye_far").x, puppet->BonePosition("head").x);
  EXPECT_LT(snoutBelowNeck(), level - 0.1f);
}

// A second load of the level finds the class-wide bone of the first destroyed: its look waits for its own head,
// which starts after it, and then turns it.
TEST_F(FamilyTest, AfterAReloadTheEelpoutLooksWithItsOwnHead) {
  const Ref<Object> first = Head();
  LoadLevel("test_family");
  ASSERT_FALSE(first);
  RunSeconds(0.5f);
  ASSERT_TRUE(Head());
  EXPECT_TRUE(Head()->IsWithin(Eelpout()->object));
  PutHimLevelWithTheHead(6);
  RunSeconds(8);
  EXPECT_NEAR(HeadTurn(), 238, 0.5f);
}

// Once happy, it blushes while he stands right of "LoveHelper": the skin changes once each time he crosses it, and
// "happy" begins again with it. Before that, crossing it changes nothing.
TEST_F(FamilyTest, ItBlushesWhileHeStandsOnItsSideOnceItIsHappy) {
  PutHimAt(LoveX() + 2);
  RunSeconds(1);
  EXPECT_EQ(Skin(), "default");

  PutHimAt(LoveX() - 2);
  MakeItHappy();
  ASSERT_EQ(Eelpout()->animations->Playing(), "happy");
  for (int crossing = 0; crossing < 4; ++crossing) {
    const bool right = crossing % 2 == 0;
    RunSeconds(0.7f);
    PutHimAt(LoveX() + (right ? 1 : -1));
    RunFrames(1);
    EXPECT_EQ(Skin(), right ? "love" : "default");
    EXPECT_EQ(Eelpout()->loveOn, right);
    EXPECT_EQ(Eelpout()->animations->Playing(), "happy");
    EXPECT_LT(Eelpout()->animations->skeletonAnimation->GetTrack(0).time, 0.05f) << "happy starts again";
    RunSeconds(0.7f);
    EXPECT_GT(Eelpout()->animations->skeletonAnimation->GetTrack(0).time, 0.5f) << "and only once";
  }
}

// From a checkpoint it is happy again, blushes as it did when the checkpoint was written, and looks after him.
TEST_F(FamilyTest, ARestoreMakesItHappyAndBlushingAgain) {
  MakeItHappy();
  PutHimAt(LoveX() + 1);
  RunFrames(2);
  ASSERT_EQ(Skin(), "love");
  ComeBackFromACheckpoint("test_family", 1);
  EXPECT_TRUE(Eelpout()->happyInProgress);
  EXPECT_TRUE(Eelpout()->loveOn);
  EXPECT_EQ(Skin(), "love");
  EXPECT_TRUE(RunUntil([] { return Eelpout()->animations->Playing() == "happy"; }, 3));
  PutHimLevelWithTheHead(-4);
  RunSeconds(8);
  EXPECT_NEAR(HeadTurn(), 170, 0.5f);
}

// At the family's own table: the grandfather's rescue, gladdening them while the dog barks, leaves it relieved.
class TableTest : public PlayerTest {};

TEST_F(TableTest, ARescueWhileTheDogBarksAtTheTableLeavesItRelieved) {
  LoadLevel("6_01_Epilog");
  const auto dog = [] { return MainRoom()->Npc("Devirez")->animations; };
  ASSERT_TRUE(RunUntil([&] { return dog()->IsPlaying("sit_bark"); }, 120));
  RunSeconds(0.2f);
  MainRoom()->Npc("Grandpa").As<npc_6_01_Grandpa>()->HappyAllEvent();
  EXPECT_FALSE(RunUntil([&] { return !dog()->IsPlaying("sit_relief_loop"); }, 20)) << dog()->Playing();
}

}  // namespace
