#include "chapters/ch5_finale_epilogue/possessed_grandpa/acid.h"

#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/ear.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
using Lake = item_5_05B_A_AcidLake;
using Move = AGlimkin::MoveTypeEnum;

class AcidTest : public PlayerTest {
 protected:
  static Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>("Subroom_A_Inside"); }
  static Ref<scene_5_05B_E_Ear> EarView() { return Subroom<scene_5_05B_E_Ear>("Subroom_E_Ear"); }
  static Ref<Lake> TheLake() { return Inside()->Item<Lake>("AcidLake"); }
  static Ref<item_5_05B_A_Pill> ThePill() { return Inside()->Item<item_5_05B_A_Pill>("Pill"); }
  static Ref<AItem> TheEar() { return Inside()->Item("Ear"); }
  static Ref<item_5_05B_E_Sausage> TheSausage() { return EarView()->Item<item_5_05B_E_Sausage>("Sausage"); }
  static Ref<Glimkin> Head() { return BossRoom()->glimkinInside; }
  static bool In(const Ref<SubGameScene>& subroom) { return GameSceneManager::actualSubScene == subroom; }
  static Vec2 Middle(Ref<Object> upperLeft, Ref<Object> lowerRight) {
    return (Vec2(upperLeft->Position()) + Vec2(lowerRight->Position())) / 2.f;
  }
  static Vec2 InThePond() { return Middle(TheLake()->pondLeftHelper, TheLake()->pondRightHelper); }
  static Vec2 InTheLake() { return Middle(TheLake()->lakeLeftHelper, TheLake()->lakeRightHelper); }
  static Vec2 ByTheEar() { return TheEar()->GetStandHelper()->Position(); }
  static Vec2 OverThePill(Vec2 offset = {0, 1}) { return Vec2(ThePill()->helpers["VomitHelper"]->Position()) + offset; }

  static void PutHeadAt(Vec2 at) {
    Head()->object->SetPosition(Vec3(at, Head()->object->Position().z));
    const Ref<Body2D> body = Head()->object->Get<Body2D>();
    body->velocity = {};
    body->angularVelocity = 0;
  }
  // The head kept at one place, as the jet would hold it.
  static void HoldHeadAt(Vec2 at, float seconds) {
    for (float held = 0; held < seconds; held += Time::kFrame) {
      PutHeadAt(at);
      RunFrames(1);
    }
  }

  // Inside, past the tour, the head lying by the ear with input free.
  static void ByTheEarInside() {
    LoadLevel(kLevel);
    RunFrames(2);
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 40));
    Inside()->firstTimeInsideShowHeart = false;
    EnterSubroom("Subroom_A_Inside");
    ASSERT_TRUE(RunUntil([] { return In(Inside()) && !IsInputLocked(); }, 20));
    if (Boy() != Head()) BossRoom()->SetGlimkinInside(false);
    PutHeadAt(ByTheEar());
    RunSeconds(0.5f);
  }
  // He has looked into the ear, and sees the sausage.
  static void AtTheSausage() {
    ByTheEarInside();
    TheEar()->onTarget();
    ASSERT_TRUE(RunUntil([] { return In(EarView()) && !IsInputLocked(); }, 10));
  }
  // The sausage is out and eaten, and the first bout has begun.
  static void Vomiting() {
    AtTheSausage();
    TheSausage()->onClick();
    ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Vomit; }, 15));
  }
};

// The pond kills a head that lies in it for just over a second, the lake for just over two.
TEST_F(AcidTest, ThePondKillsInJustOverASecondAndTheLakeInJustOverTwo) {
  struct Case {
    Vec2 (*where)();
    float safe;
    float deadly;
  };
  for (const Case zone : {Case{&InThePond, 0.9f, 0.2f}, Case{&InTheLake, 1.9f, 0.2f}}) {
    ByTheEarInside();
    PutHeadAt(zone.where());
    RunSeconds(zone.safe);
    EXPECT_FALSE(TheLake()->deathInAcidInProgress) << zone.safe;
    EXPECT_TRUE(TheLake()->InAcid());
    RunSeconds(zone.deadly);
    EXPECT_TRUE(TheLake()->deathInAcidInProgress) << zone.safe;
    EXPECT_TRUE(Head()->gameOverCoroutineInProgress);
    ASSERT_TRUE(RunUntil([] { return Head()->ShownAnimations()->IsPlaying("death_acid_loop"); }, 5));
    EXPECT_FALSE(TheLake()->logicEnabled);
  }
}

// Out of the acid the count starts afresh; the lake hurts at once only a head that comes to it unburnt.
TEST_F(AcidTest, LeavingTheAcidForgetsItAndTheLakeHurtsOnlyAnUnburntHead) {
  ByTheEarInside();
  PutHeadAt(InTheLake());
  RunSeconds(1.5f);
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("acid_hurt"));
  PutHeadAt(ByTheEar());
  RunFrames(2);
  EXPECT_FALSE(TheLake()->InAcid());
  EXPECT_FALSE(Head()->ShownAnimations()->IsPlaying("acid_hurt"));
  PutHeadAt(InTheLake());
  RunSeconds(1.5f);
  EXPECT_FALSE(TheLake()->deathInAcidInProgress);

  PutHeadAt(ByTheEar());
  RunFrames(2);
  PutHeadAt(InThePond());
  RunSeconds(0.3f);
  PutHeadAt(InTheLake());
  RunFrames(2);
  EXPECT_FALSE(Head()->ShownAnimations()->IsPlaying("acid_hurt"));
  EXPECT_GT(TheLake()->timeInAcid, 0.6f);
}

// Sick poured on the pill adds up over the bouts; from too far aside it adds nothing.
TEST_F(AcidTest, SickOnThePillAddsUpOverTheBoutsAndNothingFromAside) {
  ByTheEarInside();
  Head()->SwitchMode(Move::Vomit);
  HoldHeadAt(OverThePill({1.6f, 1}), 1.2f);
  HoldHeadAt(OverThePill({-1.6f, 1}), 1.2f);
  EXPECT_EQ(ThePill()->vomitsTimer, 0);

  HoldHeadAt(OverThePill(), 0.6f);
  Head()->SwitchMode(Move::Roll);
  HoldHeadAt(OverThePill(), 1);
  EXPECT_FALSE(ThePill()->vomitted);
  Head()->SwitchMode(Move::Vomit);
  HoldHeadAt(OverThePill(), 0.6f);
  EXPECT_TRUE(ThePill()->vomitted);
  RunFrames(2);
  EXPECT_TRUE(TheLake()->IsIn(Lake::State::Empty));
}

// The burst throws the head once, and only when the bouts are over.
TEST_F(AcidTest, TheBurstPillPushesTheHeadOnceTheBoutsAreOver) {
  ByTheEarInside();
  TheSausage()->sausageVommitingInProgress = true;
  ThePill()->blow = true;
  RunSeconds(0.5f);
  EXPECT_TRUE(ThePill()->blow);
  EXPECT_NEAR(Head()->object->Get<Body2D>()->velocity.x, 0, 0.05f);
  TheSausage()->sausageVommitingInProgress = false;
  RunFrames(2);
  EXPECT_FALSE(ThePill()->blow);
  EXPECT_GT(Head()->object->Get<Body2D>()->velocity.x, 0.5f);
}

// He looks into the ear; the way back leaves the head where it lay, and a dream asked for there is dreamt inside.
TEST_F(AcidTest, TheEarOpensItsCloseUpAndBothWaysBackKeepTheHeadWhereItLay) {
  ByTheEarInside();
  const Vec2 lying = Head()->object->Position();
  TheEar()->onTarget();
  RunFrames(2);
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("ear_look"));
  ASSERT_TRUE(RunUntil([] { return In(EarView()) && !IsInputLocked(); }, 10));
  EarView()->Item("ReturnFromEar")->onClick();
  ASSERT_TRUE(RunUntil([] { return In(Inside()) && !IsInputLocked(); }, 10));
  EXPECT_THAT(Head()->object->Position(), IsNear(lying, 0.3f));

  TheEar()->onTarget();
  ASSERT_TRUE(RunUntil([] { return In(EarView()) && !IsInputLocked(); }, 10));
  Hints()->StartDream();
  ASSERT_TRUE(RunUntil([] { return In(Inside()) && Hints()->IsDreaming(); }, 10));
  EXPECT_THAT(Head()->object->Position(), IsNear(lying, 0.3f));
}

// Bitten out, the sausage is gone from the close-up, and the ear stays shut through every bout: it cannot be taken,
// nor a second round of bouts begun.
TEST_F(AcidTest, OnceTheSausageIsOutTheEarStaysShutThroughTheBouts) {
  AtTheSausage();
  TheSausage()->onClick();
  ASSERT_TRUE(RunUntil([] { return In(Inside()); }, 10));
  EXPECT_FALSE(TheSausage()->IsItemVisible());
  EXPECT_FALSE(TheSausage()->IsItemEnabled());
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("eat_loop"));
  ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Vomit; }, 10));
  EXPECT_TRUE(Inside()->rollingVomitAcidCollider->IsEnabled());
  ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Roll; }, 10));
  RunSeconds(0.5f);
  EXPECT_TRUE(TheLake()->IsItemEnabled());
  EXPECT_FALSE(TheEar()->IsItemEnabled());
  EXPECT_FALSE(TheEar()->IsItemVisible("ucho_kielbaska"));
  ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Vomit; }, 10));
  EXPECT_FALSE(TheEar()->IsItemEnabled());
  EXPECT_TRUE(TheSausage()->sausageVommitingInProgress);
}

// A dream ends a bout early, and the next waits for it.
TEST_F(AcidTest, ADreamCutsABoutShortAndTheNextWaitsForIt) {
  Vomiting();
  RunSeconds(1);
  Hints()->StartDream();
  ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Roll; }, 4));
  ASSERT_TRUE(RunUntil([] { return Hints()->IsDreaming(); }, 4));
  RunSeconds(4);
  EXPECT_EQ(Head()->moveTypeEnum, Move::Roll);
}

// A checkpoint written during the bouts, with the pill whole, gives the sausage back to the ear: the task can be
// done again.
TEST_F(AcidTest, ACheckpointWrittenDuringTheBoutsGivesTheSausageBack) {
  Vomiting();
  ComeBackFromACheckpoint(kLevel, 3);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
  EXPECT_TRUE(TheSausage()->IsItemVisible());
  EXPECT_TRUE(TheSausage()->IsItemEnabled());
  EXPECT_TRUE(TheEar()->IsItemEnabled());
  EXPECT_TRUE(TheEar()->IsItemVisible("ucho_kielbaska"));
  EXPECT_EQ(Head()->moveTypeEnum, Move::Roll);
  EXPECT_FALSE(TheSausage()->sausageVommitingInProgress);
  RunSeconds(8);
  EXPECT_EQ(Head()->moveTypeEnum, Move::Roll);
}

// A death in the acid ends the bouts for good: no bout starts over his death, and the jet's floor over the acid goes.
TEST_F(AcidTest, ADeathInTheAcidEndsTheBoutsForGood) {
  Vomiting();
  ASSERT_TRUE(RunUntil([] { return Head()->moveTypeEnum == Move::Roll; }, 10));
  PutHeadAt(InTheLake());
  ASSERT_TRUE(RunUntil([] { return Head()->gameOverCoroutineInProgress; }, 4));
  ASSERT_TRUE(RunUntil([] { return !TheSausage()->sausageVommitingInProgress; }, 4));
  RunSeconds(8);
  EXPECT_EQ(Head()->moveTypeEnum, Move::Roll);
  EXPECT_FALSE(Inside()->rollingVomitAcidCollider->IsEnabled());
}

// A checkpoint after the pill broke shows it broken, the lake and pond dry and the ear plugged, without the scene
// that led there.
TEST_F(AcidTest, ACheckpointAfterThePillComesBackWithTheLakeDry) {
  ByTheEarInside();
  Head()->SwitchMode(Move::Vomit);
  HoldHeadAt(OverThePill(), 1.2f);
  ASSERT_TRUE(RunUntil([] { return In(MainRoom()) && !IsInputLocked(); }, 40));
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(ThePill()->vomitted);
  EXPECT_TRUE(TheLake()->IsIn(Lake::State::Empty));
  EXPECT_FALSE(TheLake()->animations->IsPlaying("idle"));
  EXPECT_FALSE(TheLake()->pondAnimations->IsPlaying("idle_mix"));
  // Both show their dry beds, the pond too after the inside's own restore has played on it.
  EXPECT_TRUE(TheLake()->animations->skeletonAnimation->IsShown("crust"));
  EXPECT_TRUE(TheLake()->pondAnimations->skeletonAnimation->IsShown("crust"));
  EXPECT_TRUE(Inside()
                  ->Item<item_5_05B_A_Blocker1_Earwax>("Blocker1_Earwax")
                  ->IsIn(item_5_05B_A_Blocker1_Earwax::State::Enabled));
  EXPECT_FALSE(Inside()->IsCameraMoved());
}

// However often the level is loaded, its bubbles are numbered from 0, and so lie just before the acid.
TEST_F(AcidTest, EachLoadNumbersTheBubblesAfresh) {
  for (int load = 0; load < 2; ++load) {
    LoadLevel(kLevel);
    RunFrames(2);
    const auto& bubbles = TheLake()->bubblesManager->bubbles;
    ASSERT_EQ(bubbles.size(), 25u);
    EXPECT_EQ(bubbles.front()->acidBubbleID, 0) << load;
    EXPECT_EQ(bubbles.back()->acidBubbleID, 24) << load;
  }
}

}  // namespace
