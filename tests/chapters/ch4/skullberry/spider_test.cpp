#include "chapters/ch4/skullberry/spider.h"

#include "chapters/ch4/skullberry/ground.h"
#include "chapters/ch4/skullberry/skullberry_level.h"
#include "support/player_test.h"

namespace {

using Spider = npc_4_04B_Spider::State;
using Surface = item_4_04B_Ground::State;

class SpiderBodyTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "4_04B_Skullberry";

  static Ref<npc_4_04B_Spider> TheSpider() { return MainRoom()->Npc<npc_4_04B_Spider>("Spider"); }
  static Ref<item_4_04B_Ground> Ground() { return MainRoom()->Item<item_4_04B_Ground>("Ground"); }
  static Ref<Glimkin> Avatar() { return MainRoom<scene_4_04B_Skullberry>()->glimkinSpider; }
  static std::vector<std::string> Checkpoints() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["4_04b_skullberry"]) names.push_back(entry.Name);
    return names;
  }

  // To the end of the opening, when the head lies in its pot.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !Checkpoints().empty(); }, 60));
    Settle();
  }
  // Holds the head where the spider's tests see it, as though it had come to rest there.
  static void HoldHeadAt(Vec2 place) {
    Boy()->object->SetPosition(Vec3(place, Boy()->object->Position().z));
    Boy()->object->Get<Body2D>()->velocity = {};
  }
  // From the opening into the spider's body: the head is let fall onto the spider from above.
  static void IntoTheBody() {
    Enter();
    const Vec3 spider = TheSpider()->object->Position();
    HoldHeadAt({spider.x + 0.3f, spider.y + 3});
    ASSERT_TRUE(RunUntil([] { return Boy() == Avatar() && TheSpider()->killedByGlimkin; }, 10));
    Settle();
  }
  static float SpiderSize() { return npc_4_04B_Spider::SpiderScallingMethod(Place().y + 10.6f); }
};

// At its height the head is eaten anywhere in front of the spider, and safe only 2.8 or more behind it.
TEST_F(SpiderBodyTest, AtItsHeightTheHeadIsSafeOnlyWellBehindTheSpider) {
  struct Case {
    float ahead;
    bool eaten;
  };
  for (const Case& test : {Case{6, true}, Case{0.5f, true}, Case{-0.5f, true}, Case{-2.5f, true}, Case{-3.2f, false}}) {
    Enter();
    const Ref<npc_4_04B_Spider> spider = TheSpider();
    bool eaten = false;
    for (int frame = 0; frame < 3 && !eaten; ++frame) {
      const Vec3 at = spider->object->Position();
      HoldHeadAt({at.x + spider->scale.x * test.ahead, at.y + 0.3f});
      RunFrames(1);
      eaten = spider->IsIn(Spider::EatGlimkin);
    }
    EXPECT_EQ(eaten, test.eaten) << test.ahead << " in front of it";
    TakeErrors();
  }
}

// Eaten, the head is gone and the game is over; the spider does not die of a head it holds.
TEST_F(SpiderBodyTest, TheSpiderThatEatsTheHeadEndsTheGame) {
  Enter();
  const Vec3 at = TheSpider()->object->Position();
  HoldHeadAt({at.x + TheSpider()->scale.x * 4, at.y + 0.3f});
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 15));
  EXPECT_FALSE(TheSpider()->meshRendererGlimkin->IsEnabled());
  EXPECT_FALSE(TheSpider()->IsIn(Spider::Death));
}

// A walk that would end near the ledge's edge ends right under it; the rest are drawn evenly between the two helpers.
TEST_F(SpiderBodyTest, AWalkThatEndsNearTheFallPointEndsOnIt) {
  Enter();
  const float fall = MainRoom()->Helper("SpiderFallPointHelper")->Position().x;
  const float left = MainRoom()->Helper("SpiderLeftHelper")->Position().x;
  const float right = MainRoom()->Helper("SpiderRightHelper")->Position().x;
  int onIt = 0;
  for (int draw = 0; draw < 400; ++draw) {
    const float x = TheSpider()->RandomTarget().x;
    ASSERT_TRUE(x == fall || std::abs(x - fall) >= 2.1f) << x;
    ASSERT_TRUE(x >= left && x <= right) << x;
    onIt += x == fall ? 1 : 0;
  }
  EXPECT_NEAR(onIt / 400.f, 4.2f / (right - left), 0.1f);
}

// Dropped on from above, the spider dies; once the head has come down beside it, it crawls into the spider's body,
// which is the protagonist from then on, walks the soil at its own size, and is written in a checkpoint.
TEST_F(SpiderBodyTest, AHeadDroppedOntoTheSpiderTakesItsBody) {
  IntoTheBody();
  const Ref<scene_4_04B_Skullberry> level = MainRoom<scene_4_04B_Skullberry>();
  EXPECT_EQ(Checkpoints().front(), "SpiderKilledByGlimkin");
  EXPECT_FALSE(World::Find("Glimkin"));
  EXPECT_EQ(Avatar()->object->tag, "Glimkin");
  EXPECT_TRUE(Ground()->IsIn(Surface::OnTheGround));
  EXPECT_FALSE(level->rollColliders->IsActive());
  EXPECT_TRUE(level->jumpColliders->IsActive());
  EXPECT_EQ(MainRoom()->Item("Faucet")->glimkinToInteract, Avatar());
  EXPECT_EQ(MainRoom()->Npc("Skullberry")->glimkinToInteract, Avatar());
  EXPECT_FALSE(TheSpider()->IsItemVisible("skel_4_04B_spider"));
  EXPECT_TRUE(TheSpider()->IsItemVisible("krew_plama"));
  EXPECT_FALSE(IsInputLocked());
  EXPECT_NEAR(Avatar()->object->LocalScale().y, SpiderSize(), 0.01f);
}

// A restore after the change begins with his body the protagonist and the stain shown, and writes nothing.
TEST_F(SpiderBodyTest, ARestoreAfterTheChangeBeginsInTheSpiderBody) {
  IntoTheBody();
  const Vec2 place = Place();
  ComeBackFromACheckpoint(kLevel, 2);
  EXPECT_EQ(Boy(), Avatar());
  EXPECT_FALSE(World::Find("Glimkin"));
  EXPECT_TRUE(TheSpider()->IsItemVisible("krew_plama"));
  EXPECT_TRUE(TheSpider()->IsIn(Spider::Death));
  EXPECT_TRUE(Ground()->IsIn(Surface::OnTheGround));
  EXPECT_NEAR(glm::distance(Place(), place), 0, 1e-3f);
  EXPECT_NEAR(Avatar()->object->LocalScale().y, SpiderSize(), 0.01f);
  EXPECT_FALSE(IsInputLocked());
}

// A tap low on the glass jumps him up onto it; a tap on the soil jumps him down again, onto the soil's walkable strip
// and at the spider body's own size.
TEST_F(SpiderBodyTest, TapsOnTheOtherSurfaceJumpHimAcross) {
  IntoTheBody();
  Tap({Place().x - 2, -6});
  ASSERT_TRUE(RunUntil([] { return Ground()->IsIn(Surface::OnTheGlass) && !IsInputLocked(); }, 10));
  Settle();
  EXPECT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Spider);
  EXPECT_GT(Place().y, -9.8f);
  Tap({Place().x + 1, -12.8f});
  ASSERT_TRUE(RunUntil([] { return Ground()->IsIn(Surface::OnTheGround) && !IsInputLocked(); }, 10));
  Settle();
  EXPECT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Walk);
  EXPECT_LT(Place().y, -10.6f);
  EXPECT_NEAR(Avatar()->object->LocalScale().y, SpiderSize(), 0.01f);
}

// A tap on the glass sets him a jump at the next arrival; a tap on the soil before he gets there drops it, so that he
// does not jump from wherever that walk ends.
TEST_F(SpiderBodyTest, ATapOnHisOwnSurfaceDropsTheJumpThatATapOnTheOtherSet) {
  IntoTheBody();
  Tap({Place().x - 3, -6});
  ASSERT_TRUE(Ground()->postponeJumpOnGlass);
  Tap({Place().x + 2, -12.5f});
  EXPECT_FALSE(Ground()->postponeJumpOnGlass);
  Settle();
  RunSeconds(1);
  EXPECT_TRUE(Ground()->IsIn(Surface::OnTheGround));
}

// On the glass a checkpoint holds his place, his shift about his pivot included: a restore puts him back there, and
// neither shifts him further nor walks him off.
TEST_F(SpiderBodyTest, ARestoreOnTheGlassPutsHimBackWhereHeWas) {
  IntoTheBody();
  Tap({Place().x - 2, -6});
  ASSERT_TRUE(RunUntil([] { return Ground()->IsIn(Surface::OnTheGlass) && !IsInputLocked(); }, 10));
  Settle();
  const Vec2 place = Place();
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(Ground()->IsIn(Surface::OnTheGlass));
  EXPECT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Spider);
  EXPECT_NEAR(glm::distance(Place(), place), 0, 0.05f);
}

// The pad: the stick pushed up at the top of the soil jumps him onto the glass, and pushed down at the foot of the
// glass jumps him back.
TEST_F(SpiderBodyTest, ThePadsStickJumpsHimBetweenTheSurfaces) {
  IntoTheBody();
  TakePad();
  PushStick({0, 1});
  ASSERT_TRUE(RunUntil([] { return Ground()->IsIn(Surface::OnTheGlass); }, 5));
  PushStick({});
  Settle();
  PushStick({0, -1});
  ASSERT_TRUE(RunUntil([] { return Ground()->IsIn(Surface::OnTheGround); }, 5));
  PushStick({});
}

}  // namespace
