/*
 * Checks how items are put together from a level's entries and the room they stand in, and how
 * they behave afterwards. Most tests enter the cellar and look items up by name in its scene,
 * while others build a small layout from text to isolate one rule. Between them they cover stand
 * points, carrying and pinning, checkpoints, skipped animations, the way back from a close-up and
 * the errors for faulty layouts.
 */
#include "core/items/item.h"

#include "core/animation/animations_framework.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "engine/assets/data_node.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "support/cellar_test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
using ItemTest = CellarTest;

// Compares x and y only, with a tolerance of 0.01 on the distance between the points; depth is
// dropped by the conversion to Vec2.
MATCHER_P2(IsAt, x, y, "") { return glm::distance(Vec2(arg), Vec2(x, y)) < 0.01f; }

TEST_F(ItemTest, WhatItsEntryLeavesOutComesFromTheRoom) {
  EnterCellar();
  const Ref<AItem> key = Main()->Item("Key");
  EXPECT_THAT(key->object->Position(), IsAt(-1, -6.6));
  EXPECT_TRUE(key->IsItemVisible("key"));
  // The picture belongs to the item now. Were it still under the background as well, hiding the
  // item would leave a copy on view.
  EXPECT_FALSE(Main()->object->FindChild("Background/key"));
  EXPECT_THAT(key->GetGeometryCenterPosition(), IsAt(-1.05, -6.575));
  EXPECT_THAT(key->GetStandPosition(), IsAt(-2.8, -6.8));
  EXPECT_GT(key->actStandTransform->Scale().x, 0);
  EXPECT_TRUE(key->inventoryItemData->iconSprite);

  // Trap's stand point is mirrored in x against Key's above, so the pair covers both signs.
  EXPECT_LT(Main()->Item("Trap")->GetStandHelper()->Scale().x, 0);
  EXPECT_TRUE(Main()->Item("Vase")->object->Child("Collider")->Get<PickCollider>()->Covers({3, -3}));
}

// A template that says it is never tapped holds over the shape that the room draws for the item.
TEST_F(ItemTest, ATemplateNeverTappedTakesNoShapeFromTheRoom) {
  // Vase and Key share the same room, and only Vase uses the template. Key is the control: it
  // shows that the room does hand out shapes here.
  Build(R"(
Room:
  room: levels/test_cellar/rooms/cellar
  scene_test_Plain: {}
  items:
    Vase: {use: TestUntappable}
    Key: {item_test_Prop: {}})");
  const auto tappable = [](std::string_view name) { return !World::Get(name)->GetAllBelow<PickCollider>().empty(); };
  EXPECT_FALSE(tappable("Vase"));
  EXPECT_TRUE(tappable("Key"));
}

TEST_F(ItemTest, NobodyWalksInACloseUp) {
  EnterCellar();
  const Ref<AItem> moon = GameSceneManager::GetSceneWithName("Subroom_Painting")->Item("Moon");
  // With no walking in a close-up, an item answers with the zero vector instead of a stand point.
  // Its logic still has to run, once in each of the three frames below.
  EXPECT_EQ(moon->GetStandPosition(), Vec3());
  int frames = 0;
  moon->onLogic.Add(moon, [&] { ++frames; });
  RunFrames(3);
  EXPECT_EQ(frames, 3);
}

TEST_F(ItemTest, ItIsCarriedOnceAndUnpinnedWhenRemoved) {
  EnterCellar();
  const Ref<AItem> key = Main()->Item("Key"), chest = Main()->Item("Chest");
  key->commonTargetItem = chest;
  // The link from key to chest is not enough by itself: the chest names an item to pin only once
  // that item is carried.
  EXPECT_FALSE(chest->AutoPinningItem());
  key->AddToInventory();
  // Adding it a second time must change nothing, or the list would hold the same entry twice.
  key->AddToInventory();
  EXPECT_EQ(InventoryManager::inventoryItemsList.size(), 1u);
  EXPECT_EQ(chest->AutoPinningItem(), key->inventoryItemData);

  // Pinned first, so that the removal has something to undo; otherwise the cursor could go on
  // holding an entry that is no longer carried.
  CursorManager::SetPinnedItem(key->inventoryItemData);
  key->RemoveFromInventory();
  EXPECT_FALSE(key->IsCarried());
  EXPECT_FALSE(CursorManager::pinnedItem);
}

TEST_F(ItemTest, ACheckpointHoldsItsPlaceAndItsSwitches) {
  EnterCellar();
  Main()->Item("Chest")->Show("chest_open");
  Main()->Item("Chest")->Disable();
  Main()->Item("Vase")->Hide();
  Main()->Item("Vase")->object->SetX(5);
  Main()->object->Child("Barrel")->SetActive(false);
  Globals::SaveGame("Changed");

  // Entering anew is what brings the saved state back. The changes cover different kinds of state:
  // a shown part, a disabled item, a hidden one, a position, and the active switch of Barrel,
  // which is reached as a plain child of the room.
  EnterCellar();
  EXPECT_TRUE(Main()->Item("Chest")->IsItemVisible("chest_open"));
  EXPECT_FALSE(Main()->Item("Chest")->IsItemEnabled());
  EXPECT_FALSE(Main()->Item("Vase")->IsItemVisible());
  EXPECT_EQ(Main()->Item("Vase")->object->Position().x, 5);
  EXPECT_FALSE(Main()->object->Child("Barrel")->IsActive());
}

TEST_F(ItemTest, SkippingAnAnimationGivesBackThePace) {
  EnterCellar();
  Build("Double: {item_test_Prop: {}, rig: {file: glimkin, speed: 0.5}}");
  RunFrames(1);
  const Ref<AItem> item = World::Get("Double")->Get<AItem>();
  // Built outside a room's item list, it still belongs to the main scene after its first frame.
  EXPECT_EQ(item->scene, Main());
  item->SkipToEndOf("walk");
  // Asked for while the first skip is still fresh. A second skip that took the first one's pace
  // for the normal one would not return to the 0.5 set in the rig.
  item->SkipToEndOf("better_not");
  RunFrames(4);
  EXPECT_FALSE(item->animations->IsPlaying("better_not"));
  EXPECT_EQ(item->animations->GetTimeScale(), 0.5f);
}

TEST_F(ItemTest, TheWayBackServesPadAndPlainMouseToo) {
  // Both flags are static and outlive this test, so their old values are kept here and put back at
  // the end.
  const bool usedTouch = std::exchange(UserInterfaceManager::playerUsingTouch, false);
  const bool usedPad = UserInterfaceManager::playerUsingPad;
  for (const bool pad : {true, false}) {
    UserInterfaceManager::playerUsingPad = pad;
    EnterCellar();
    GameSceneManager::StartSceneWithName("Subroom_Painting");
    RunSeconds(2);
    const Ref<AItem> wayBack = GameSceneManager::actualSubScene->Item("Return");
    // The item for the way back serves the mouse only; with a pad, Escape takes its place and the
    // item is disabled.
    EXPECT_EQ(wayBack->IsItemEnabled(), !pad);
    Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(wayBack->object->Position()));
    for (const bool held : {true, false}) {
      pad ? Input::Feed::Key("Escape", held) : Input::Feed::Button(MouseButton::Left, held);
      // Press and release get frames of their own, so that both are noticed as separate changes.
      RunFrames(3);
    }
    RunSeconds(2);
    EXPECT_TRUE(Main()->IsCurrent()) << (pad ? "pad" : "mouse");
  }
  UserInterfaceManager::playerUsingTouch = usedTouch;
  UserInterfaceManager::playerUsingPad = usedPad;
}

TEST_F(ItemTest, ABrokenLayoutIsToldWithItsLine) {
  // Each row pairs the keys put into Box's entry with a part of the message they must cause.
  const std::pair<const char*, const char*> cases[] = {
      {"AItem: {backButtonEnabled: true}", "has no \"ButtonReturnTouch\""},
      {"stand: {position: [0, 0]}", "(0, 0)"},
      {"/Light: {}", "has no LightManager"},
      {"/Mesh/Lid: {tag: ItemCollider, BoxCollider: {}}", "belongs on \"Collider\""},
      {"stand: {position: [1, 1], facing: up}", "left or right"},
  };
  for (const auto& [keys, complaint] : cases) {
    // Box lands on the fourth line of this text, after Room, the scene and items, which is why
    // "test.yaml:4" is expected for each row. Doubled braces are fmt's way to write a single one.
    const std::string level =
        fmt::format("Room:\n  scene_test_Plain: {{}}\n  items:\n    Box: {{item_test_Prop: {{}}, {}}}\n", keys);
    EXPECT_THAT([&] { Build(level); }, ThrowsMessage<DataError>(AllOf(HasSubstr("test.yaml:4"), HasSubstr(complaint))));
  }
}

}  // namespace
