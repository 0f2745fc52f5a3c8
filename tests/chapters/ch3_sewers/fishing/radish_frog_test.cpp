#include "chapters/ch3_sewers/fishing/drinking.h"
#include "chapters/ch3_sewers/fishing/frog.h"
#include "chapters/ch3_sewers/fishing/radish.h"
#include "support/player_test.h"

namespace {

using Radish = item_3_03F_Radish_A;
using RadishState = item_3_03F_Radish_A::State;

constexpr char kFrogHint[] = "image_3_03F_hint4_bark_frog";

class RadishFrogTest : public PlayerTest {
 protected:
  // Past the opening, with its checkpoint.
  static void Arrive() {
    LoadLevel("3_03F_Fishing");
    RunSeconds(34);
  }
  // The level is played again from the checkpoint just made.
  static void ComeBack() {
    Globals::SaveGame("Test");
    LoadLevel("3_03F_Fishing");
    RunSeconds(4);
  }
  static Ref<Radish> RadishNamed(const char* name) { return MainRoom()->Item<Radish>(name); }
  static Ref<npc_3_03F_Frog> Frog() { return MainRoom()->Npc<npc_3_03F_Frog>("Frog"); }
  // A radish let loose over the frog's mouth, near enough to fly into it.
  static void LooseOverTheMouth(const char* name) {
    const Ref<Radish> radish = RadishNamed(name);
    const Vec3 mouth = Frog()->MouthPosition();
    radish->object->SetPosition({mouth.x, mouth.y + 2, radish->object->Position().z});
    radish->Show();
    radish->SetStateWithoutSteps(RadishState::Flying);
  }
};

// A checkpoint can fall while a radish grows (the worm saves one whenever it comes to rest). That radish cannot grow
// again from its restore: it flies on, and the tree is free to grow the next when the dog pees again.
TEST_F(RadishFrogTest, ARadishCaughtGrowingFliesOnAfterARestoreAndThePeeAfterItEnds) {
  Arrive();
  const Ref<Radish> growing = Radish::GetRadish();
  growing->spawnIndex = 2;
  growing->ChangeState(RadishState::Dry);
  RunSeconds(0.5f);
  ASSERT_TRUE(growing->isDry && Radish::spawnInProgress);

  ComeBack();
  EXPECT_FALSE(Radish::spawnInProgress);
  const Ref<Radish> restored = RadishNamed("Radish1");
  EXPECT_TRUE(restored->IsIn(RadishState::Flying));
  EXPECT_TRUE(restored->IsItemVisible());
  EXPECT_FALSE(IsInputLocked());

  MainRoom()->Item("Tree1")->onTarget();
  RunSeconds(25);
  EXPECT_FALSE(IsInputLocked());
  EXPECT_TRUE(RadishNamed("Radish2")->IsIn(RadishState::Flying));
}

// Saved on its way into the frog's mouth, a radish is not left hanging there: it flies on, and so into the mouth again.
TEST_F(RadishFrogTest, ARadishRestoredOnItsWayToTheFrogIsEatenAfterAll) {
  Arrive();
  LooseOverTheMouth("Radish1");
  RunFrames(3);
  ASSERT_TRUE(RadishNamed("Radish1")->IsIn(RadishState::EatInProgress));

  ComeBack();
  RunSeconds(12);
  EXPECT_EQ(Frog()->radishCount, 1);
  EXPECT_TRUE(RadishNamed("Radish1")->IsIn(RadishState::NotUsed));
  EXPECT_FALSE(IsInputLocked());
}

// Only the first meal locks the input, while the camera looks at the mouth; a later one gives back no one else's hold.
TEST_F(RadishFrogTest, AMealGivesBackOnlyTheInputLockThatItTook) {
  Arrive();
  LooseOverTheMouth("Radish1");
  RunSeconds(12);
  ASSERT_EQ(Frog()->radishCount, 1);
  EXPECT_FALSE(IsInputLocked());

  InputLock::OpenUnscoped();
  LooseOverTheMouth("Radish2");
  RunSeconds(12);
  ASSERT_EQ(Frog()->radishCount, 2);
  EXPECT_TRUE(IsInputLocked());
  InputLock::CloseUnscoped();
  EXPECT_FALSE(IsInputLocked());
}

// Barked away for good, the frog leaves its hint solved in the checkpoint that its going saves.
TEST_F(RadishFrogTest, TheFrogsHintStaysSolvedAfterItsCheckpoint) {
  Arrive();
  for (const char* earlier :
       {"image_3_03F_hint1_bark_radish", "image_3_03F_hint2_radish_frog", "image_3_03F_hint3_four_radish"})
    Globals::glimkin->dreamHints->ForgetDream(earlier);
  ASSERT_EQ(Globals::glimkin->dreamHints->CurrentDreamName(), kFrogHint);
  Frog()->radishCount = 4;
  Frog()->onTarget();
  RunSeconds(20);
  ASSERT_TRUE(Frog()->flyAway);

  LoadLevel("3_03F_Fishing");
  RunSeconds(4);
  EXPECT_EQ(Globals::lastSaveName, "AfterFrogQuest");
  EXPECT_FALSE(Frog()->IsItemVisible());
  EXPECT_EQ(Globals::glimkin->dreamHints->CurrentDreamName(), "image_3_03F_hint5_bark_worm");
}

}  // namespace
