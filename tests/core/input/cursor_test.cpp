/*
 * Covers who may block the player's input and what the cursor shows meanwhile. Input is blocked by
 * counted requests through SetShowCursor and by InputLock objects that end with their scope; both
 * appear among the lock holders, and the cursor returns when none is left. The tests interleave
 * the two with fades, running sequences and a reset, to see that a hold is not given back by the
 * wrong party. The rest deals with using a pinned item, the sign that replaces the inventory
 * button, the effort cursor and the light in close-ups.
 */
#include <optional>

#include "chapters/chapter.h"
#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "engine/render/sprite_renderer.h"
#include "fixtures/classes/cellar.h"
#include "presentation/audio/sound_system.h"
#include "presentation/lights/light_manager.h"
#include "support/pointer_test.h"

using testing::ElementsAre;
using testing::StartsWith;

using CursorTest = PointerTest;

TEST_F(CursorTest, RequestsAreCountedAndNeverBelowNone) {
  // Giving back with nothing open must not be saved up as credit. Otherwise the request and the
  // lock below would already be cancelled out after the next give-back, and no holder would be
  // left.
  CursorManager::SetShowCursor(true);
  CursorManager::SetShowCursor(false);
  {
    const InputLock lock;
    CursorManager::SetShowCursor(true);
    EXPECT_THAT(CursorManager::LockHolders(), ElementsAre(StartsWith("cursor_test.cpp:")));
  }
  EXPECT_TRUE(CursorManager::ShowCursor());
}

// Each lock gives back its own hold, once, whoever else opened or closed one meanwhile.
TEST_F(CursorTest, ALockGivesBackOnlyItsOwnHold) {
  // Optionals let the test end the locks in an order of its choice, which plain scopes would not
  // allow.
  std::optional<InputLock> first, second;
  first.emplace();
  second.emplace();
  CursorManager::SetShowCursor(true);
  first.reset();
  EXPECT_FALSE(CursorManager::ShowCursor());
  EXPECT_EQ(CursorManager::LockHolders().size(), 1u);

  // This request outlives the second lock, so the cursor stays away until the request itself is
  // given back.
  CursorManager::SetShowCursor(false);
  second.reset();
  EXPECT_FALSE(CursorManager::ShowCursor());
  CursorManager::SetShowCursor(true);
  EXPECT_TRUE(CursorManager::ShowCursor());
}

// As the boss room's return from the decoy: the level gives back a request as the fade starts, which was the fade's,
// and the cut-scene that the next subroom begins with opens one as it fades in. The fade's end does not give that back.
TEST_F(CursorTest, AFadesEndGivesBackNoRequestOpenedAsTheSubroomFadesIn) {
  EnterSubroom("Subroom_Painting");
  CursorManager::SetShowCursor(true);
  // The direction turns positive once the new subroom fades in. The limit of 300 frames makes a
  // fade that never turns fail at the assertion instead of looping forever.
  for (int frame = 0; frame < 300 && FadeManager::direction <= 0; ++frame) RunFrames(1);
  ASSERT_GT(FadeManager::direction, 0);
  CursorManager::SetShowCursor(false);

  RunSeconds(3);
  ASSERT_TRUE(Subroom("Subroom_Painting")->IsCurrent());
  EXPECT_EQ(FadeManager::direction, 0);
  // The one holder left is the request opened in this test while the picture faded in; the fade
  // has left none of its own.
  EXPECT_THAT(CursorManager::LockHolders(), ElementsAre(StartsWith("cursor_test.cpp:")));
  CursorManager::SetShowCursor(true);
  EXPECT_TRUE(CursorManager::ShowCursor());
}

namespace {

// The second hand-back must change nothing, since the lock is already gone by then. The flag must
// live until both are done, and the last wait keeps the sequence running without a lock.
Sequence HandsBackItsLockTwice(bool* handedBack) {
  co_await Seconds(0.5f);
  co_await HandBackInputLock();
  co_await HandBackInputLock();
  *handedBack = true;
  co_await Seconds(2);
}

Sequence TakesASecond() { co_await Seconds(1); }

}  // namespace

// As a meal that lets the player go on while it is eaten, beside a bark that began later.
TEST_F(CursorTest, ALockedSequenceHandsBackItsOwnLockOnce) {
  bool handedBack = false;
  // The meal gives up its lock at 0.5 s but runs for 2.5 s, and the second sequence holds its own
  // for 1 s. At 0.6 s two holds remain. Once the request is closed, the cursor waits for the
  // second sequence and is back at about 1.1 s, with the meal still running.
  const SequenceHandle meal = Main()->RunLocked(HandsBackItsLockTwice(&handedBack));
  RunFrames(1);
  Main()->RunLocked(TakesASecond());
  CursorManager::SetShowCursor(false);
  RunSeconds(0.6f);
  ASSERT_TRUE(handedBack);
  EXPECT_EQ(CursorManager::LockHolders().size(), 2u) << "the later sequence's and the open request";

  CursorManager::SetShowCursor(true);
  EXPECT_FALSE(CursorManager::ShowCursor());
  RunSeconds(0.5f);
  EXPECT_TRUE(CursorManager::ShowCursor());
  EXPECT_TRUE(meal.IsRunning());
}

TEST_F(CursorTest, ALockFromBeforeAResetDoesNotCloseALaterOne) {
  {
    const InputLock lock;
    // The reset drops the lock's hold, and the request opened after it is a new one. When the
    // lock's scope ends, it must not take that request away in place of its own.
    CursorManager::ResetCursorReferenceCount();
    CursorManager::SetShowCursor(false);
  }
  EXPECT_FALSE(CursorManager::ShowCursor());
}

TEST_F(CursorTest, ALockHoldsTheStickAndOneThatLeavesTapsHoldsTheWalk) {
  UseMode(Mode::Pad);
  const Ref<Glimkin> boy = Globals::glimkin;
  // The axis goes back to zero and a frame runs, so that a push does not carry over into the next
  // check.
  const auto pushStick = [] {
    Input::Feed::Axis("Horizontal", 1);
    RunFrames(10);
    Input::Feed::Axis("Horizontal", 0);
    RunFrames(1);
  };
  {
    const InputLock lock;
    EXPECT_FALSE(boy->MoveSystem()->StickSteers());
    const float x = boy->object->Position().x;
    pushStick();
    EXPECT_EQ(boy->object->Position().x, x);
  }
  {
    // This kind leaves the cursor visible but stops both ways of walking: the stick and a direct
    // order.
    const InputLock lock({.taps = false, .walks = true});
    EXPECT_TRUE(CursorManager::ShowCursor());
    const float x = boy->object->Position().x;
    pushStick();
    boy->OrderTo(kFloor);
    RunFrames(10);
    EXPECT_EQ(boy->object->Position().x, x);
  }
  EXPECT_TRUE(boy->MoveSystem()->StickSteers());
  const float x = boy->object->Position().x;
  pushStick();
  EXPECT_NE(boy->object->Position().x, x);
}

TEST_F(CursorTest, EveryUseHandlerRunsAndOneYesIsEnough) {
  const InventoryEntry entry = Carry("Trap");
  int asked = 0;
  // The yes comes first: stopping at it would leave the count at 1, and letting the last answer
  // win would turn the use into a refusal.
  for (const bool answer : {true, false}) entry->onUse.Add([&asked, answer](Ref<AItem>) { return ++asked, answer; });
  CursorManager::SetPinnedItem(entry);

  EXPECT_TRUE(CursorManager::UseSelectedItem(Main()->Item("Vase"), entry->item));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Globals::glimkin->betterNotInProgress);
  EXPECT_EQ(CursorManager::pinnedItem, nullptr);
}

TEST_F(CursorTest, HeRefusesUnlessTheTargetTakesNoItems) {
  const Ref<AItem> key = Carry("Key")->item, vase = Main()->Item("Vase");
  EXPECT_FALSE(CursorManager::UseSelectedItem(vase, nullptr));
  // The return value is true whether he refuses or not, so the refusal is read from the flag. The
  // case without a refusal goes first, because the other one leaves the flag set.
  for (const bool takesNone : {true, false}) {
    vase->cannotUseItemsOnThis = takesNone;
    EXPECT_TRUE(CursorManager::UseSelectedItem(vase, key));
    EXPECT_EQ(Globals::glimkin->betterNotInProgress, !takesNone);
  }
}

TEST_F(CursorTest, TheSignTakesThePlaceOfTheInventoryButtonWhileInputIsLocked) {
  const Ref<SpriteRenderer> button = World::Get("InventoryButton")->Get<SpriteRenderer>();
  EXPECT_FALSE(CursorManager::IsDontTouchShown());
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_EQ(button->color.a, 1);

  const InputLock lock;
  RunFrames(1);
  EXPECT_TRUE(CursorManager::IsDontTouchShown());
  EXPECT_EQ(button->color.a, 0);

  // The lock is still held here, yet either state hides the sign. Each flag is cleared again so
  // that the next is tested alone.
  for (bool* exception : {&CursorManager::effortCursor, &Globals::glimkin->dead}) {
    *exception = true;
    RunFrames(1);
    EXPECT_FALSE(CursorManager::IsDontTouchShown());
    *exception = false;
  }
}

TEST_F(CursorTest, TheEffortCursorTapsAboveHisHead) {
  CursorManager::effortCursor = true;
  RunFrames(1);
  const Ref<Object> cursor = World::Get("EffortCursor(Clone)");
  // The cursor stands 6 units above him and swaps between two pictures, the second showing after
  // 0.13 s.
  EXPECT_FLOAT_EQ(cursor->Position().y, Globals::glimkin->object->Position().y + 6);
  EXPECT_TRUE(cursor->Child("cursor_push1")->IsActive());
  RunSeconds(0.13f);
  EXPECT_FALSE(cursor->Child("cursor_push1")->IsActive());
  EXPECT_TRUE(cursor->Child("cursor_push2")->IsActive());
}

// A close-up where he is not can name what stands in for him.
TEST_F(CursorTest, TheEffortCursorTapsAboveWhatTheSubroomNames) {
  const Ref<Object> moon = World::Get("Moon");
  Subroom<scene_test_Plain>("Subroom_Painting")->effortCursorOver = moon;
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(2);
  CursorManager::effortCursor = true;
  RunFrames(1);
  const Ref<Object> cursor = World::Get("EffortCursor(Clone)");
  EXPECT_FLOAT_EQ(cursor->Position().x, moon->Position().x);
  EXPECT_FLOAT_EQ(cursor->Position().y, moon->Position().y + 6);
}

TEST_F(CursorTest, InACloseUpHisLightIsLargerAndFollowsTheFinger) {
  const Ref<LightManager> light = Globals::glimkin->lightManager;
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(2);
  EXPECT_EQ(light->scale2.x, 1.5f);
  // Before any tap the light rests at (0, 100); a tap then moves it to the point touched.
  EXPECT_LT(glm::distance(Vec2(light->object->Position()), Vec2(0, 100)), 0.01f);
  Tap({-5, 103});
  EXPECT_LT(glm::distance(Vec2(light->object->Position()), Vec2(-5, 103)), 0.01f);

  GameSceneManager::StartSceneWithName("Subroom_Main");
  RunSeconds(2);
  EXPECT_EQ(light->scale2.x, 1);
}

TEST_F(CursorTest, InACloseUpHeOnlySaysHisRefusal) {
  const Ref<AItem> key = Carry("Key")->item;
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(3);
  CursorManager::UseSelectedItem(GameSceneManager::actualSubScene->Item("Moon"), key);
  RunFrames(2);
  // The refusal is heard but his animation does not play. Input is blocked while it lasts and free
  // again 0.7 s later.
  EXPECT_TRUE(Globals::soundSystem->IsPlayingManual("better_not"));
  EXPECT_FALSE(Globals::glimkin->animations->IsPlaying("better_not"));
  EXPECT_FALSE(CursorManager::ShowCursor());
  RunSeconds(0.7f);
  EXPECT_TRUE(CursorManager::ShowCursor());
}
