#include "chapters/ch3_sewers/fishing/drinking.h"
#include "chapters/ch3_sewers/fishing/frog.h"
#include "chapters/ch3_sewers/fishing/radish.h"
#include "support/player_test.h"
#include "support/rig_uses.h"

namespace {

using Radish = item_3_03F_Radish_A;
using RadishState = item_3_03F_Radish_A::State;
using FishingRigsTest = WorldTest;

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

// What the code plays on the frog, the radishes and the tree, with the events that it waits for. A name that a rig
// lacks would end the sequence that asks for it, and an event that never comes would leave the frog's meal uneaten or
// the dog in the shaft.
TEST_F(FishingRigsTest, EveryAnimationAndEventThatTheCodeAsksForIsThere) {
  std::vector<std::pair<std::string, std::vector<std::string>>> frog = {
      {"idle_look_around", {}}, {"idle_twitch", {}},    {"blink", {}}, {"croak", {}},
      {"scared", {}},           {"kick", {"kick_moth"}}};
  for (int n = 0; n <= 3; ++n) frog.push_back({fmt::format("devour_radish{}_catch", n), {"radish_remove"}});
  for (int n = 1; n <= 4; ++n) {
    frog.push_back({fmt::format("devour_radish{}_start", n), {}});
    frog.push_back({fmt::format("devour_radish{}_loop", n), {}});
    frog.push_back({fmt::format("fart_radish{}", n), {}});
  }
  ASSERT_EQ(frog.size(), 22u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> radish = {
      {"fly_loop1", {}}, {"fly_loop2", {}}, {"fly_loop3", {}}, {"drown_loop", {}}};
  std::vector<std::pair<std::string, std::vector<std::string>>> tree;
  for (int n = 1; n <= 5; ++n) tree.push_back({fmt::format("spawn_radish{}", n), {}});
  const RigUses uses[] = {{"levels/3_03F_Fishing/rigs/frog", frog},
                          {"levels/3_03F_Fishing/rigs/radish", radish},
                          {"levels/3_03F_Fishing/rigs/tree", tree},
                          {"levels/3_03F_Fishing/rigs/water_splash", {{"splash", {}}}}};
  ExpectRigsHave(uses);
}

// The dog comes within reach and the radish flees at 5 a second, straight away from it, until the dog is more than 4
// away; let go, it glides on, slows and comes to rest there rather than going home.
TEST_F(RadishFrogTest, ARadishFleesTheDogAndGlidesToRestWhenLetGo) {
  Arrive();
  LooseOverTheMouth("Radish1");
  const Ref<Radish> radish = RadishNamed("Radish1");
  radish->object->SetPosition({-6, 9, radish->object->Position().z});
  Globals::glimkin->object->SetPosition({-3.5, 9, Globals::glimkin->object->Position().z});
  RunFrames(30);
  const Vec3 fleeing = radish->object->Position();
  EXPECT_NEAR(fleeing.y, 9, 0.05);
  EXPECT_NEAR(fleeing.x, -6 - 5 * 29 / 60.f, 0.3);
  RunSeconds(4);
  const Vec3 rest = radish->object->Position();
  EXPECT_LT(rest.x, fleeing.x - 1);
  RunSeconds(1);
  EXPECT_NEAR(radish->object->Position().x, rest.x, 0.05);
  EXPECT_TRUE(radish->IsIn(RadishState::Flying));
}

// Out of the field at either side or the top, a radish flies off out of sight and comes back from a random side to
// its home. Driven down onto the ground, it bounces off; two that come too close drift apart by themselves.
TEST_F(RadishFrogTest, ARadishComesBackFromBeyondTheFieldBouncesOffTheGroundAndKeepsApart) {
  Arrive();
  const Vec3 home = RadishNamed("Radish2")->object->Position();
  for (const Vec2 out : {Vec2{16.2f, 8}, Vec2{-16.2f, 8}, Vec2{2, 14.2f}}) {
    LooseOverTheMouth("Radish2");
    const Ref<Radish> radish = RadishNamed("Radish2");
    radish->object->SetPosition({out.x, out.y, home.z});
    RunSeconds(12);
    EXPECT_TRUE(radish->IsIn(RadishState::Flying)) << out.x << ", " << out.y;
    EXPECT_NEAR(radish->object->Position().x, home.x, 0.01);
    EXPECT_NEAR(radish->object->Position().y, home.y, 0.01);
  }

  LooseOverTheMouth("Radish3");
  const Ref<Radish> grounded = RadishNamed("Radish3");
  grounded->object->SetPosition({5, 3.6f, home.z});
  Globals::glimkin->object->SetPosition({5, 6.2f, Globals::glimkin->object->Position().z});
  float highest = 0;
  float lowest = 100;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    highest = std::max(highest, grounded->object->Position().y);
    lowest = std::min(lowest, grounded->object->Position().y);
  }
  EXPECT_GT(highest, 6.5f);
  EXPECT_GT(lowest, 3);
  Globals::glimkin->object->SetPosition({-14, 12, Globals::glimkin->object->Position().z});

  LooseOverTheMouth("Radish4");
  LooseOverTheMouth("Radish5");
  RadishNamed("Radish4")->object->SetPosition({-8, 12, home.z});
  RadishNamed("Radish5")->object->SetPosition({-8.4f, 12, home.z});
  RunSeconds(2);
  EXPECT_GT(Distance(RadishNamed("Radish4")->object, RadishNamed("Radish5")->object), 0.8f);
}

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
  for (const char* earlier : {"image_3_03F_hint0_drink_pee", "image_3_03F_hint1_bark_radish",
                              "image_3_03F_hint2_radish_frog", "image_3_03F_hint3_four_radish"})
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
