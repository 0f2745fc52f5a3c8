/*
 * Drives the player character through a small level with taps, drags, pad input and direct calls,
 * then checks where he ends, which way he faces and what the walk set off. An order can be vetoed,
 * held back by a hint or a blocker, or replaced by a later order; an arrival counts either as a
 * visit to the item or as the use of a carried one. Cases about carrying must call FetchMallet
 * first, because UseMalletOn pins the entry it stores and the handler it adds fills the list of
 * struck names.
 */
#include "engine/world/levels.h"
#include "support/player_test.h"

namespace {

class WalkingTest : public PlayerTest {
 protected:
  void SetUp() override { Enter("test_gym"); }

  // He fetches the mallet, which from then on notes what it is used on.
  void FetchMallet() {
    TapOn("Mallet");
    Settle();
    mallet = MainRoom()->Item("Mallet")->inventoryItemData;
    ASSERT_TRUE(InventoryManager::IsItemCollected(mallet));
    // The name is noted whether or not the use succeeds. Returning true accepts the use, while
    // false makes him refuse with the better_not animation, so the bell is the one item the mallet
    // works on.
    mallet->onUse.Add([this](Ref<AItem> target) {
      struck.push_back(target->object->name);
      return target->object->name == "Bell";
    });
  }
  void UseMalletOn(std::string_view item) {
    // The button goes down away from the item and is held for three frames, so that the tap which
    // follows ends a drag and is not a plain click.
    CursorManager::SetPinnedItem(mallet);
    Input::Feed::MouseMoved(Screen::Size() * Vec2(0.5f, 0.75f));
    Input::Feed::Button(MouseButton::Left, true);
    RunFrames(3);
    TapOn(item);
  }

  InventoryEntry mallet;
  std::vector<std::string> struck;
};

// Blocks from the moment it is added, since shut starts as true; a case opens it by clearing the
// flag. The game-over case uses it merely as a component that can run a sequence.
class Gate : public Component, public IWalkObserverBlocker {
 public:
  bool shut = true;
  bool Blocking() override { return shut; }
};

}  // namespace

REGISTER(Gate, Component);

TEST_F(WalkingTest, GoesRoundAnObstacleAndShrinksUpTheScreen) {
  // He starts at (-6, -5), so the straight line to (6, -5) would lead through the pillar around x
  // = 0.
  Tap({6, -5});
  EXPECT_EQ(Playing(), "walk");
  EXPECT_TRUE(IsSoundPlaying("walk_floor"));
  bool crossedPillar = false;
  ASSERT_TRUE(RunUntil([&] {
    // The condition also samples his place each time it is asked, because a look at the end alone
    // could not show that he had cut through.
    crossedPillar |= Rect{{-0.95f, -5.95f}, {0.95f, -4.05f}}.Contains(Place());
    return !Boy()->IsWalking();
  }));
  EXPECT_FALSE(crossedPillar);
  EXPECT_THAT(Place(), IsNear(Vec2(6, -5), 0.05f));
  EXPECT_EQ(Playing(), "");
  RunSeconds(0.5f);
  EXPECT_FALSE(IsSoundPlaying("walk_floor"));

  Tap({3, -1.2f});  // beyond the far edge
  Settle();
  EXPECT_THAT(Place(), IsNear(Vec2(3, -2), 0.1f));
  // The negative x scale means that he faces left, having come from x = 6 to x = 3; the size 0.886
  // belongs to his height on the screen, and z follows y.
  EXPECT_THAT(Boy()->object->LocalScale(), IsNear(Vec2(-0.886f, 0.886f), 0.01f));
  EXPECT_NEAR(Boy()->object->Position().z, -2, 0.05f);
}

TEST_F(WalkingTest, ArrivesAtAnItemOnceAndFacesAsItsStandHelperDoes) {
  TapOn("Bell");
  RunSeconds(0.5f);
  EXPECT_EQ(Boy()->Facing(), Glimkin::kRight);
  // A second tap on the item he is already walking to must neither count as an arrival nor lead to
  // two visits later.
  TapOn("Bell");
  EXPECT_EQ(Visits("Bell"), 0);
  Settle();
  EXPECT_EQ(Visits("Bell"), 1);
  EXPECT_THAT(Place(), IsNear(Vec2(7, -4), 0.01f));
  // He walked to the right, yet ends facing left: the stand helper decides, not the direction of
  // the walk.
  EXPECT_LT(Boy()->object->LocalScale().x, 0);

  TapOn("Bell");  // from where he stands
  EXPECT_EQ(Visits("Bell"), 2);
  EXPECT_FALSE(Boy()->IsWalking());
}

TEST_F(WalkingTest, AWalkThatAnItemStartsOnArrivalIsAWalkLikeAnyOther) {
  // The handler runs while the walk to the ladder is just ending, so the new walk must not be
  // wiped out by the clean-up of the old one.
  MainRoom()->Item("Ladder")->onTarget.Add([] { Boy()->StartMoveSystem(MainRoom()->Item("Bell")); });
  TapOn("Ladder");
  Settle();
  EXPECT_EQ(Visits("Bell"), 1);
}

TEST_F(WalkingTest, WaitsForADreamAndABlockerAndDropsLaterOrders) {
  const Ref<Gate> gate = World::Create("Gate")->Add<Gate>();
  Hints()->show = true;
  Boy()->StartMoveSystem({-3, -5});
  RunSeconds(0.5f);
  // The gate is added before the hint goes, so that there is no moment between the two in which he
  // could set off.
  Boy()->AddBlocker(gate.Get());
  Hints()->show = false;
  Tap({-9, -6});
  // A tolerance of zero: he has not moved at all. The tap on (-9, -6) is dropped, and the first
  // order is carried out once the gate opens.
  EXPECT_THAT(Place(), IsNear(Vec2(-6, -5), 0.f));
  gate->shut = false;
  Settle();
  EXPECT_THAT(Place(), IsNear(Vec2(-3, -5), 0.05f));
}

TEST_F(WalkingTest, StaysWhenVetoedOrCutOffAndTurnsBackFromALongWay) {
  Boy()->onStartMove.Add([] { return false; });
  Tap({-3, -5});
  EXPECT_FALSE(Boy()->IsWalking());

  std::vector<bool> answers;
  // The vetoing handler stays attached, so these walks skip the start event to get past it. Three
  // walks share the callback but two answers are expected, so a caller cannot count on one answer
  // for each walk.
  const WalkOptions unasked{.eventOnStartMove = false, .arrivedCallback = [&](bool yes) { answers.push_back(yes); }};
  Boy()->StartMoveSystem({65, -5}, unasked);
  Settle();
  EXPECT_THAT(Place(), IsNear(Vec2(-6, -5), 0.11f));

  // The outline now reaches from y = -9 to y = 0 and cuts the floor in two: (6, -5) lies beyond
  // it, while (-4, -5) is still on his side.
  World::Get("Pillar")->Get<PathObstacle>()->outline = {{-1, -9}, {1, -9}, {1, 0}, {-1, 0}};
  Boy()->StartMoveSystem({6, -5}, unasked);
  EXPECT_FALSE(Boy()->IsWalking());
  Boy()->StartMoveSystem({-4, -5}, unasked);
  Settle();
  EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

TEST_F(WalkingTest, AWalkToAnItemThatWasVetoedCanBeAskedForAgain) {
  bool vetoed = true;
  Boy()->onStartMove.Add([&] { return !vetoed; });
  TapOn("Bell");
  Settle();
  // A target left behind by the veto could make the second tap look like a repeat of a walk
  // already under way.
  EXPECT_EQ(Boy()->MoveSystem()->targetItem, nullptr);
  vetoed = false;
  TapOn("Bell");
  Settle();
  EXPECT_EQ(Visits("Bell"), 1);
}

TEST_F(WalkingTest, UsesACarriedItemOnArrivalOrRefuses) {
  FetchMallet();
  UseMalletOn("Bell");
  // Letting go over the item is not yet the use; that waits until he has arrived.
  EXPECT_THAT(struck, testing::IsEmpty());
  Settle();

  UseMalletOn("Ladder");
  ASSERT_TRUE(RunUntil([] { return Boy()->betterNotInProgress; }));
  EXPECT_EQ(Playing(), "better_not");
  EXPECT_FALSE(Boy()->CanBeAttacked());
  Settle();
  EXPECT_TRUE(Boy()->CanBeAttacked());
  EXPECT_THAT(struck, testing::ElementsAre("Bell", "Ladder"));
  // A use takes the place of the visit, even when he refuses.
  EXPECT_EQ(Visits("Bell") + Visits("Ladder"), 0);
}

TEST_F(WalkingTest, TheUseSurvivesABlockerAndADetour) {
  FetchMallet();
  const Ref<Gate> gate = World::Create("Gate")->Add<Gate>();
  Boy()->AddBlocker(gate.Get());
  UseMalletOn("Bell");
  RunSeconds(2);
  // The cursor has let go of the mallet while he still waits at the gate, so the pending use must
  // be remembered apart from the pinned item.
  ASSERT_FALSE(CursorManager::pinnedItem);
  gate->shut = false;
  RunSeconds(0.5f);

  Boy()->StopMove();
  // Walks started by code leave the pending use alone: the ladder gets an ordinary visit, and the
  // bell is struck on the later walk.
  Boy()->StartMoveSystem(MainRoom()->Item("Ladder"));
  Settle();
  Boy()->StartMoveSystem(MainRoom()->Item("Bell"));
  Settle();
  EXPECT_THAT(struck, testing::ElementsAre("Bell"));
  EXPECT_EQ(Visits("Ladder"), 1);
  EXPECT_EQ(Visits("Bell"), 0);

  Boy()->StartMoveSystem(MainRoom()->Item("Bell"));
  EXPECT_EQ(Visits("Bell"), 1) << "the use is spent";
}

TEST_F(WalkingTest, ThePlayersLastOrderDecidesWhatIsUsed) {
  FetchMallet();
  UseMalletOn("Bell");
  RunSeconds(1);
  // Unlike a walk started by code, a tap by the player cancels the pending use, so the walk to the
  // bell strikes nothing.
  Tap({-8, -6});
  Boy()->StartMoveSystem(MainRoom()->Item("Bell"));
  Settle();
  EXPECT_THAT(struck, testing::IsEmpty());

  TapOn("Ladder");
  RunSeconds(0.5f);
  // The same target as the walk under way, but now with the mallet: the newer order must not be
  // dropped as a repeat.
  UseMalletOn("Ladder");
  Settle();
  EXPECT_THAT(struck, testing::ElementsAre("Ladder"));
}

// The player picks the mallet from the bar while he is still on his way to the ladder, and lets go over the bell
// only after he has come up to it: the mallet stays on the finger until then.
TEST_F(WalkingTest, AnArrivalLeavesWhatIsStillDraggedOnTheFinger) {
  FetchMallet();
  TapOn("Ladder");
  RunSeconds(0.3f);
  ASSERT_TRUE(Boy()->IsWalking());
  CursorManager::SetPinnedItem(mallet);
  Input::Feed::MouseMoved(Screen::Size() * Vec2(0.5f, 0.75f));
  Input::Feed::Button(MouseButton::Left, true);
  ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking(); }));
  RunFrames(3);
  EXPECT_EQ(Visits("Ladder"), 1);
  EXPECT_EQ(CursorManager::pinnedItem, mallet);

  Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(Vec2(World::Get("Bell")->Position())));
  RunFrames(3);
  Input::Feed::Button(MouseButton::Left, false);
  RunFrames(3);
  Settle();
  EXPECT_THAT(struck, testing::ElementsAre("Bell"));
  EXPECT_FALSE(CursorManager::pinnedItem);

  // A walk that ends with nothing held drops the entry as before.
  TapOn("Ladder");
  CursorManager::SetPinnedItem(mallet);
  Settle();
  EXPECT_FALSE(CursorManager::pinnedItem);
}

TEST_F(WalkingTest, ByPadHeSlidesAlongTheEdgeAndPicksTheNearestItem) {
  TakePad();
  const Ref<Renderer> bell = World::Get("bell")->Get<Renderer>();
  // The stick points up and to the right. At the far edge, y = -2, the upward part is lost and the
  // rest carries him on along x.
  PushStick({0.8f, 0.6f});
  RunSeconds(0.5f);
  EXPECT_EQ(Playing(), "walk");
  ASSERT_TRUE(RunUntil([] { return Place().x > 6; }));
  EXPECT_NEAR(Place().y, -2, 0.1f);
  PushStick({0, -1});
  RunSeconds(0.3f);
  PushStick({});
  RunFrames(2);
  EXPECT_EQ(Playing(), "");
  // A multiply of 0.5 marks the item that the action button would pick; 1 is the unmarked state,
  // to which a disabled item returns.
  EXPECT_EQ(bell->multiply, 0.5f);

  PressAction();
  Settle();
  EXPECT_EQ(Visits("Bell"), 1);
  EXPECT_THAT(Place(), IsNear(Vec2(7, -4), 0.01f));
  MainRoom()->Item("Bell")->Disable();
  RunFrames(2);
  EXPECT_EQ(bell->multiply, 1);
}

TEST_F(WalkingTest, OnlyAFirmPushOfTheStickClimbs) {
  TakePad();
  int climbs = 0;
  AMoveComponent::onPadClimbUp.Add(Boy(), [&] {
    ++climbs;
    CursorManager::SetShowCursor(false);
  });
  for (const float push : {0.8f, 1.f}) {
    Boy()->object->SetPosition(Vec2(-10, -4));
    PushStick({0, push});
    RunSeconds(1);
    // The count runs on over both passes: 0 after a push of 0.8, which is not above the limit, and
    // 1 after a full second at 1.
    EXPECT_EQ(climbs, push > 0.8f ? 1 : 0);
  }
  EXPECT_FALSE(Boy()->IsWalking());
}

TEST_F(WalkingTest, ComesBackFromACheckpointAsHeStood) {
  Tap({-9, -6});
  Settle();
  Globals::SaveGame("Corner");
  Enter("test_gym");
  ASSERT_TRUE(Globals::LoadGame());
  RunSeconds(1);
  EXPECT_THAT(Place(), IsNear(Vec2(-9, -6), 0.05f));
  EXPECT_EQ(Boy()->Facing(), Glimkin::kLeft);
  EXPECT_LT(Boy()->object->LocalScale().x, 0);
}

TEST_F(WalkingTest, AGameOverRestartsOnlyOnAPressAfterASecond) {
  const int loads = Levels::LoadCount();
  const Ref<Object> killer = World::Create("Killer");
  Boy()->dead = true;
  Boy()->animations->Once("pull_start_2");
  // The killer's sequence registers the death under the animation playing now, and deactivating
  // the killer then cuts it off. The second start must take over without registering pull_start_1
  // as another death.
  killer->Add<Gate>()->Run(Boy()->StartGameOverSequenceCoroutine());
  killer->SetActive(false);
  Boy()->animations->Once("pull_start_1");
  Boy()->StartGameOver();
  EXPECT_EQ(Globals::SerializeDictionaryToString(Globals::deathsDictionary), "pull_start_2:True|");
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(HeadLight()->scale.x, 20);

  Tap({0, -3});
  // The tap before this came too early and must not be remembered, however long he waits
  // afterwards.
  RunSeconds(3);
  EXPECT_EQ(Levels::LoadCount(), loads);
  Tap({0, -3});
  // Boy() is tested first because there may be no character while the level reloads.
  ASSERT_TRUE(RunUntil([] { return Boy() && !Boy()->dead && !IsInputLocked(); }));
  EXPECT_TRUE(Levels::Is("test_gym"));
}

TEST_F(WalkingTest, ByPadHeTakesThePinnedItemAlongUnlessTheStickCallsHimBack) {
  FetchMallet();
  TakePad();
  // The push that calls him back comes first, since struck is not cleared between passes: its size
  // is 0 after -1 and 1 after the neutral stick.
  for (const float push : {-1.f, 0.f}) {
    CursorManager::SetPinnedItem(mallet);
    MainRoom()->Item("Bell")->GoToStandHelper();
    RunSeconds(0.5f);
    EXPECT_TRUE(IsInputLocked());
    PushStick({push, 0});
    RunFrames(3);
    PushStick({});
    Settle();
    EXPECT_EQ(struck.size(), push == 0 ? 1u : 0u);
  }
}
