/*
 * Follows a press, tap, drag or pad button from raw input to what it does in the cellar level:
 * walking, clicking an item, using a pinned entry or nothing at all. Tests feed input at world
 * positions, let time pass and then look at the walk, the inventory or the last clicked item. Much
 * of it concerns what a held finger belongs to when buttons, the camera or the subroom change
 * beneath it. Other tests cover the differences between touch, mouse and pad, and the gestures
 * that highlight items.
 */
#include <functional>
#include <optional>

#include "core/camera/camera_movement.h"
#include "core/input/input_manager.h"
#include "core/items/highlight.h"
#include "core/player/glimkin.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/levels.h"
#include "fixtures/classes/cellar.h"
#include "presentation/menus/menu_scene.h"
#include "support/pointer_test.h"

class DispatchTest : public PointerTest {
 protected:
  static bool Walks() { return Globals::glimkin->IsWalking(); }

  // The two seconds let the change of subroom finish, since the item is looked up in whichever
  // subroom is current afterwards.
  static Ref<AItem> EnterCloseUp() {
    GameSceneManager::StartSceneWithName("Subroom_Painting");
    RunSeconds(2);
    return GameSceneManager::actualSubScene->Item("Moon");
  }
  // Aims at the centre of the box around the item's first pick collider, which need not be at the
  // object's own position. An item without such a collider makes at() throw.
  static Vec2 MiddleOf(Ref<AItem> item) {
    return Rect::Around(item->object->GetAllBelow<PickCollider>().at(0)->WorldOutline()).Center();
  }
};

TEST_F(DispatchTest, TheNearestColliderBehindTheInterfaceIsChosen) {
  // A lower z is nearer. At x 50 the interface and the fake collider lie in front of Near but are
  // passed over. Near is 0.5 wide and ends at 50.25, so 50.4 finds Far. At 51.5 there is just the
  // interface, which reaches to 52, and the answer is empty.
  Build(R"(
    Far: {position: [50, 0, 3], BoxCollider: {}}
    Near: {position: [50, 0, -8.99], BoxCollider: {size: [0.5, 0.5]}}
    Fake: {position: [50, 0, -8.995], tag: FakeCollider, BoxCollider: {}}
    Interface: {position: [50, 0, -9], BoxCollider: {size: [4, 4]}})");
  EXPECT_EQ(UserInterfaceManager::ColliderAt({50, 0})->object->name, "Near");
  EXPECT_EQ(UserInterfaceManager::ColliderAt({50.4f, 0})->object->name, "Far");
  EXPECT_FALSE(UserInterfaceManager::ColliderAt({51.5f, 0}));
}

TEST_F(DispatchTest, AnItemColliderWithoutAnItemIsReported) {
  Build("Stray: {position: [-6, 1], /Collider: {tag: ItemCollider, BoxCollider: {}}}");
  Tap(kWall);
  // The message names the parent object, Stray, and not the child that carries the collider.
  EXPECT_THAT(TakeErrors(), testing::Contains("UserInterfaceManager Error: object 'Stray' hasn't AItem component."));
}

TEST_F(DispatchTest, TheFloorIsDeafWhileLockedOrDeadOrTheCameraIsAway) {
  {
    const InputLock lock;
    Tap(kFloor);
    EXPECT_FALSE(Walks());
  }
  // Each flag is put back before the next turn, so one obstacle cannot hide a failure of the
  // other.
  for (bool* obstacle : {&Globals::glimkin->dead, &Main()->cameraMoved}) {
    *obstacle = true;
    Tap(kFloor);
    EXPECT_FALSE(Walks());
    *obstacle = false;
    RunSeconds(0.2f);
  }
  Tap(kFloor);
  EXPECT_TRUE(Walks());
}

// A finger that jumps from one button to another leaves the first and enters the second in the same frame.
TEST_F(DispatchTest, TheFloorStaysDeafWhileThePointerIsOnAnyButton) {
  Build(R"(
    Menu: {position: [50, 0, -9], BoxCollider: {}}
    Hint: {position: [52, 0, -9], BoxCollider: {}})");
  const Component& menu = *World::Get("Menu")->Find<BoxCollider>();
  const Component& hint = *World::Get("Hint")->Find<BoxCollider>();
  // The hint is entered before the menu is left, so a single flag would be cleared by the last
  // call while the pointer is still on the hint.
  UserInterfaceManager::SetPointerOver(menu, true);
  UserInterfaceManager::SetPointerOver(hint, true);
  UserInterfaceManager::SetPointerOver(menu, false);
  Tap(kFloor);
  EXPECT_FALSE(Walks());

  // A button that is gone holds nothing back.
  World::Get("Hint")->Destroy();
  RunSeconds(0.2f);
  // The hint never reported that the pointer left it. Entering and leaving the menu once more must
  // still free the floor.
  UserInterfaceManager::SetPointerOver(menu, true);
  UserInterfaceManager::SetPointerOver(menu, false);
  Tap(kFloor);
  EXPECT_TRUE(Walks());
}

// A press belongs to what it began on: a button of the bar, the menu, a close-up's way back.
TEST_F(DispatchTest, APressThatBeganOnAButtonDoesNotWalkHimOnceItSlidesOntoTheFloor) {
  // Each press function leaves the finger down, and the later press on the floor only slides it
  // there. The column walks tells whether that slide may start a walk.
  const struct {
    const char* beganOn;
    std::function<void()> press;
    bool walks;
  } cases[] = {
      {"the room", [] { Press(kWall); }, true},
      {"the bar's button", [] { Press(PlaceOf("InventoryButton")); }, false},
      {"the menu's way back",
       [] {
         Input::Feed::Key("Escape", true);
         Input::Feed::Key("Escape", false);
         RunSeconds(1);
         Press(PlaceOf("button_back"));
         RunSeconds(1);
       },
       false},
      {"a close-up's way back",
       [] {
         EnterCloseUp();
         Press(PlaceOf("ButtonReturnTouch"));
         RunSeconds(1.5f);
       },
       false},
  };
  for (const auto& [beganOn, press, walks] : cases) {
    EnterCellar();
    press();
    // An open menu or a close-up would keep him from walking too, so the case counts only when the
    // main room is back in view.
    ASSERT_TRUE(Main()->IsCurrent() && !MenuScene::isVisible) << beganOn;
    Press(kFloor);
    RunSeconds(0.5f);
    EXPECT_EQ(Walks(), walks) << beganOn;
    Release();
  }
}

// The camera glides on after he stops, and slides the picture from under a slow finger.
TEST_F(DispatchTest, AStillFingerStaysOnWhatItCameDownOnWhileThePictureSlides) {
  // The glide moves the camera under a finger that stays put on the screen, while movedTo moves
  // the finger itself. Only the latter changes what is pressed: sliding the floor under a finger
  // on the key still takes the key, but moving the finger to the floor walks him there.
  const struct {
    const char* pressed;
    Vec2 at;
    float glide;
    std::optional<Vec2> movedTo;
    bool walksWhileHeld;
    bool takesTheKey;
  } cases[] = {
      {"the key, the floor slid under it", {-1, -6.5f}, 3, std::nullopt, false, true},
      {"the floor, the key slid under it", kFloor, -3, std::nullopt, true, false},
      {"the key, the finger moved onto the floor", {-1, -6.5f}, 0, kFloor, true, false},
  };
  for (const auto& [pressed, at, glide, movedTo, walksWhileHeld, takesTheKey] : cases) {
    // An earlier case may have taken the key, so saves and inventory are emptied to put it back in
    // the room.
    Globals::DeleteSaveGamesFromLevel();
    InventoryManager::inventoryItemsList.clear();
    EnterCellar();
    Press(at);
    Main()->object->Get<CameraMovement>()->cameraStartPosition.x += glide;
    if (movedTo) Input::Feed::MouseMoved(OnScreen(*movedTo));
    RunSeconds(0.5f);
    EXPECT_EQ(Walks(), walksWhileHeld) << pressed;
    Release();
    RunSeconds(5);
    EXPECT_EQ(Main()->Item("Key")->IsCarried(), takesTheKey) << pressed;
  }
}

TEST_F(DispatchTest, AHeldFingerRenewsTheWalkUnlessItDragsAnEntry) {
  int walks = 0;
  Globals::glimkin->onStartMove.Add([&] { return ++walks, true; });
  Press(kFloor);
  RunSeconds(0.95f);
  Release();
  // The press starts one walk, and holding it for 0.95 s renews it five times.
  EXPECT_EQ(walks, 6);

  RunSeconds(0.5f);
  CursorManager::SetPinnedItem(Carry("Key"));
  Press(kFloor);
  RunSeconds(1);
  Release();
  // A whole second of holding with an entry pinned adds a single walk to the six before, and
  // letting go on the floor unpins the entry.
  EXPECT_EQ(walks, 7);
  EXPECT_EQ(CursorManager::pinnedItem, nullptr);
}

TEST_F(DispatchTest, InACloseUpAReleaseClicksOrUsesButNeverBoth) {
  const InventoryEntry entry = Carry("Trap");
  const Ref<AItem> moon = EnterCloseUp();
  int clicks = 0, uses = 0;
  moon->onClick.Add([&] { ++clicks; });
  entry->onUse.Add([&](Ref<AItem>) { return ++uses, true; });

  // The first tap has nothing pinned and clicks. The second carries the entry and uses it, and the
  // click count must stay at 1.
  Tap(MiddleOf(moon));
  CursorManager::SetPinnedItem(entry);
  Tap(MiddleOf(moon));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(UserInterfaceManager::lastClickedItem, moon);
  EXPECT_FALSE(Walks());
}

TEST_F(DispatchTest, InAnotherWalkingSubroomATapSendsHimToAnItemOnlyWhereTheSubroomSaysSo) {
  for (const bool walksToItems : {false, true}) {
    EnterCellar();
    const Ref<AItem> moon = EnterCloseUp();
    // The close-up is turned into a walking subroom by hand, so that walksToItems alone decides
    // whether the tap sends him.
    moon->scene->movingScene = true;
    moon->scene->object->Get<scene_test_Plain>()->walksToItems = walksToItems;
    bool ordered = false;
    Boy()->onStartMove.Add(moon, [&] { return ordered = true; });
    Tap(MiddleOf(moon));
    EXPECT_EQ(ordered, walksToItems);
  }
}

// One class serves in both, and wires nothing itself.
TEST_F(DispatchTest, ACollectableIsTakenOnArrivalOrAtTheTapWhereNobodyWalks) {
  const Ref<AItem> key = Main()->Item("Key");
  // In the room the tap only starts the walk, and the key is carried once he arrives. The star
  // below is taken within a second without a walk.
  Tap(MiddleOf(key));
  EXPECT_TRUE(Walks());
  EXPECT_FALSE(key->IsCarried());
  RunSeconds(4);
  EXPECT_TRUE(key->IsCarried());

  EnterCloseUp();
  const Ref<AItem> star = GameSceneManager::actualSubScene->Item("Star");
  Tap(MiddleOf(star));
  RunSeconds(1);
  EXPECT_TRUE(star->IsCarried());
  EXPECT_FALSE(star->IsItemVisible());
}

TEST_F(DispatchTest, TheAimCarriesTheIconAndDropsTheEntryWhenItIsPutAway) {
  const InventoryEntry key = Carry("Key");
  RunSeconds(1.5f);
  // The finger goes down on the entry in the bar, and the next press drags it over the wall with
  // the icon following.
  Press(key->inventoryItemGameObject->Position());
  Press(kWall);
  const Ref<SpriteRenderer> icon = World::Get("pinnedSprite")->Get<SpriteRenderer>();
  EXPECT_TRUE(icon->IsEnabled());
  EXPECT_EQ(icon->sprite, key->iconSprite);
  EXPECT_LT(glm::distance(Vec2(icon->object->Position()), kWall), 0.01f);

  Release();
  RunSeconds(0.3f);
  EXPECT_FALSE(icon->IsEnabled());
  EXPECT_EQ(CursorManager::pinnedItem, nullptr);
}

TEST_F(DispatchTest, TwoFingersShowEverythingAfterHalfASecondAndLeaveThePointerAlone) {
  Application::platform = Application::Platform::Android;
  Input::Feed::Finger(1, {100, 400});
  RunFrames(1);
  Input::Feed::Finger(2, {500, 400});
  // The first finger moves on after the second has landed, but the pointer must stay at (100,
  // 400), where the first came down.
  Input::Feed::Finger(1, {200, 400});
  RunSeconds(0.4f);
  EXPECT_FALSE(InputManager::clickHighlightAll);
  RunSeconds(0.2f);
  EXPECT_TRUE(InputManager::clickHighlightAll);
  EXPECT_EQ(InputManager::mousePosition2D, Vec2(100, 400));
  Input::Feed::FingerLifted(2);
  RunFrames(1);
  EXPECT_FALSE(InputManager::clickHighlightAll);
}

TEST_F(DispatchTest, OnlyAPlainMouseMovesThePointerWithoutAPress) {
  Tap(kWall);
  // Without a press this move is ignored and the pointer stays at the wall, until mouse play is
  // switched on below.
  Input::Feed::MouseMoved(OnScreen(kVase));
  RunFrames(1);
  EXPECT_NEAR(InputManager::mousePosition3D.x, kWall.x, 0.01f);
  EXPECT_TRUE(Application::showSystemPointer);

  UseMode(Mode::Mouse);
  RunFrames(1);
  EXPECT_NEAR(InputManager::mousePosition3D.x, kVase.x, 0.01f);
  Tap(kVase);
  EXPECT_EQ(Globals::glimkin->MoveSystem()->targetItem, Main()->Item("Vase"));
}

TEST_F(DispatchTest, AltRRestartsWithoutCheckpointsOnlyInMousePlay) {
  Globals::SaveGame("TakeKey");
  const int loads = Levels::LoadCount();
  Input::Feed::Key("Left Alt", true);
  for (const Mode mode : {Mode::Touch, Mode::Mouse}) {
    // On the second turn this checks that the keys did nothing in touch play. The mouse turn's
    // reload is checked after the loop, and Alt stays held throughout.
    EXPECT_EQ(Levels::LoadCount(), loads);
    UseMode(mode);
    Input::Feed::Key("R", true);
    Input::Feed::Key("R", false);
    RunSeconds(1);
  }
  EXPECT_GT(Levels::LoadCount(), loads);
  EXPECT_EQ(Levels::Name(), "test_cellar");
  EXPECT_TRUE(LevelSerializer::SavedGames()["test_cellar"].empty());
}

TEST_F(DispatchTest, TheShoulderButtonsCycleThroughTheBarAndPastItsEnds) {
  UseMode(Mode::Pad);
  const InventoryEntry first = Carry("Key"), last = Carry("Vase");
  // Nothing pinned counts as a stop of its own: forwards the steps are Key, Vase, none, and from
  // there backwards Vase, Key, none.
  const std::pair<const char*, InventoryEntry> steps[] = {{"RB", first}, {"RB", last},  {"RB", nullptr},
                                                          {"LB", last},  {"LB", first}, {"LB", nullptr}};
  for (const auto& [button, pinned] : steps) {
    PushPadButton(button);
    EXPECT_EQ(CursorManager::pinnedItem, pinned);
  }
}

TEST_F(DispatchTest, InACloseUpTheStickAimsAndTheActionButtonClicks) {
  UseMode(Mode::Pad);
  const Ref<AItem> moon = EnterCloseUp();
  Input::Feed::Axis("Horizontal", 1);
  RunSeconds(0.5f);
  Input::Feed::Axis("Horizontal", 0);
  RunFrames(1);
  // The aim starts in the middle of the screen, at 640, and half a second of full stick moves it
  // 320 pixels.
  EXPECT_NEAR(InputManager::mousePosition2D.x, 640 + 320, 1);

  const Vec2 aimedAt = InputManager::mousePosition3D;
  // The moon is brought to the aim instead of the aim to the moon. Shifting by the difference puts
  // the middle of its collider, not its origin, under the aim.
  moon->object->SetPosition(Vec2(moon->object->Position()) + aimedAt - MiddleOf(moon));
  PushPadButton("Fire1");
  EXPECT_EQ(UserInterfaceManager::lastClickedItem, moon);
}

TEST_F(DispatchTest, BothButtonsFlashWhatIsEnabled) {
  Main()->Item("Trap")->Disable();
  Press(kFloor);
  Input::Feed::Button(MouseButton::Right, true);
  RunSeconds(0.6f);
  EXPECT_TRUE(Main()->Item("Vase")->highlightScript->highlightInProgress);
  EXPECT_FALSE(Main()->Item("Trap")->highlightScript->highlightInProgress);
}

TEST(StickTest, DownMeansStraightDownAndFarEnough) {
  struct Case {
    Vec2 stick;
    bool down;
  };
  // With the stick at -0.9 a sideways share of 0.45 still counts as down and 0.55 does not.
  // Straight down at -0.75 is not far enough.
  for (const Case& c : {Case{{0, -1}, true}, Case{{0.45f, -0.9f}, true}, Case{{-0.55f, -0.9f}, false},
                        Case{{0, -0.75f}, false}, Case{{0, 1}, false}, Case{{}, false}}) {
    InputManager::analogStick = c.stick;
    EXPECT_EQ(InputManager::IsStickDown(), c.down) << c.stick.x << ", " << c.stick.y;
  }
  // The stick's value is static, so it is cleared for whatever runs after this test.
  InputManager::analogStick = {};
}
