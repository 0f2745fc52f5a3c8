#include "chapters/ch3_sewers/anemone.h"

#include "chapters/ch3_sewers/larva.h"
#include "chapters/ch3_sewers/sewers_labyrinth/dead_fish.h"
#include "core/player/move_head.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

// The sewer's anemone past the clam, which is kept awake and sees him, with the head alive in front of it.
class AnemoneTest : public PlayerTest {
 protected:
  void TearDown() override { item_3_01_Larva::Reset(); }

  static void Wake() {
    LoadLevel("3_01_SewersLabyrinth");
    RunFrames(1);
    ASSERT_TRUE(RunUntil([] { return !Boy()->dead && !IsInputLocked(); }, 60));
    // Whatever larvae lie about play no part here.
    for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) larva->SetEnabled(false);
  }
  static Ref<npc_3_01_Anemone> Anemone(std::string_view name = "Anemone5") {
    return MainRoom()->Npc(name).As<npc_3_01_Anemone>();
  }
  static Vec2 Mouth(std::string_view name = "Anemone5") { return Anemone(name)->helpers["ReachHelper"]->Position(); }
  // Lying still on the floor to the left of its mouth, within its reach.
  static void PutHimBeforeIt() {
    Boy()->object->SetPosition(Mouth() + Vec2(-2.4f, -2));
    RunSeconds(0.3f);
  }
  static float Gravity() { return Boy()->object->Get<Body2D>()->gravityScale; }
};

// It draws him to its mouth and eats him, and the death is its bite's, not whatever he was playing.
TEST_F(AnemoneTest, ItPullsTheStillHeadInAndHisDeathIsItsBite) {
  Wake();
  Boy()->ShownAnimations()->Loop("idle");
  PutHimBeforeIt();
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 4));
  EXPECT_THAT(Boy()->object->Position(), IsNear(Mouth(), 0.15f));
  ASSERT_TRUE(RunUntil([] { return !Boy()->object->Child("Mesh")->IsActive(); }, 3)) << "swallowed at its event";
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 10));
  EXPECT_TRUE(Globals::deathsDictionary.Find("attack_gk_head"));
  EXPECT_FALSE(Globals::deathsDictionary.Find("idle"));
  EXPECT_TRUE(RunUntil([] { return Anemone()->animations->Playing() == "spit_glimkin_head"; }, 2));
}

// As the fish, stopped in the shaft within reach of an anemone on its wall, he is drawn in and eaten as the fish.
TEST_F(AnemoneTest, ItEatsTheFishThatStopsNearItUnderTheFishsBite) {
  Wake();
  const Ref<item_3_01_DeadFish> deadFish = MainRoom()->Item("DeadFish").As<item_3_01_DeadFish>();
  deadFish->ChangeMovingSystem(deadFish->object->Position());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  Boy()->object->SetPosition(Mouth("Anemone7") + Vec2(-2.5f, -1));
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 6));
  EXPECT_TRUE(RunUntil([] { return Anemone("Anemone7")->animations->Playing() == "attack_gk_fish"; }, 2));
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 10));
  EXPECT_TRUE(Globals::deathsDictionary.Find("attack_gk_fish"));
  EXPECT_EQ(Globals::deathsDictionary.size(), 1u);
}

// Rolled out of its pull, he has his weight back at once and rolls away, though no larva is eaten.
TEST_F(AnemoneTest, ARollOutOfItsPullGivesTheHeadHisWeightBack) {
  Wake();
  const float weight = Gravity();
  PutHimBeforeIt();
  ASSERT_TRUE(RunUntil([] { return Gravity() == 0 && Boy()->object->Get<MoveTo>()->IsMoving(); }, 2));
  Tap(Mouth() + Vec2(-14, -2));
  EXPECT_TRUE(RunUntil([weight] { return Gravity() == weight; }, 0.5f));
  EXPECT_TRUE(RunUntil([] { return Globals::Vector3DistanceXY(Boy()->object->Position(), Mouth()) > 6; }, 6));
  EXPECT_FALSE(Boy()->dead);
}

// Hidden from it, he is not pulled even at its mouth; a larva that comes near still wakes it and is eaten, and only
// that one is counted.
TEST_F(AnemoneTest, ItLeavesHimAloneWhileHeHidesButEatsALarvaThatComesNear) {
  Enter("test_anemone");
  const Ref<npc_3_01_Anemone> anemone = World::Get("Anemone")->Get<npc_3_01_Anemone>();
  ASSERT_THAT(Vec2(anemone->helpers["ReachHelper"]->Position()), IsNear(Vec2(2, 0), 0.01f));
  const Ref<item_3_01_Larva> larva = World::Get("Larva")->Get<item_3_01_Larva>();
  const int eaten = Globals::larvaeKilledCounter;

  item_3_01_Larva::canSeeGlimkin = false;
  Boy()->object->SetPosition({3, 0.5f});
  larva->object->SetPosition({1, 0.5f});
  larva->basePosition = larva->object->Position();
  ASSERT_TRUE(RunUntil([&] { return larva->dead; }, 3));
  EXPECT_TRUE(RunUntil([&] { return !larva->IsItemVisible(); }, 3));
  EXPECT_TRUE(RunUntil([&] { return !anemone->eatInProgress; }, 10));
  EXPECT_EQ(Globals::larvaeKilledCounter, eaten + 1);
  EXPECT_EQ(Preferences::GetInt("larvaeKilledCounter"), eaten + 1);
  EXPECT_FALSE(Boy()->dead);
  EXPECT_FALSE(Boy()->object->Get<MoveTo>()->IsMoving());
}

// Its head turns after him only within 70 degrees of its rest; farther round it stays as it was.
TEST_F(AnemoneTest, ItsHeadTurnsAfterHimOnlyWithinItsArc) {
  Enter("test_anemone");
  World::Get("Larva")->Get<item_3_01_Larva>()->SetEnabled(false);
  const Ref<npc_3_01_Anemone> anemone = World::Get("Anemone")->Get<npc_3_01_Anemone>();
  const Ref<Object> head = anemone->registeredBone;
  ASSERT_TRUE(head);
  Boy()->object->SetPosition(Vec2(head->Position()) + Vec2(-0.5f, 3));
  RunSeconds(4);
  EXPECT_NEAR(head->Rotation(), 99.5f, 2) << "straight up at him";

  Boy()->object->SetPosition(Vec2(head->Position()) + Vec2(-3, -1.3f));
  RunSeconds(3);
  EXPECT_NEAR(head->Rotation(), 99.5f, 2) << "behind its arc";

  Boy()->object->SetPosition(Vec2(head->Position()) + Vec2(2, 2.2f));
  RunSeconds(4);
  EXPECT_NEAR(head->Rotation(), 47.7f, 2);
}

}  // namespace
