/*
 * Drives the inventory bar through simulated time and reads back where its slots stand, how large
 * they are and what is pinned. The helpers find the bar through InventoryManager and a slot
 * through its entry, so an item must be carried before its slot can be asked for. The waits after
 * Carry belong to the tests: slots slide, pop in and fade over time, and a reading taken too soon
 * catches them midway.
 */
#include "core/inventory/inventory_item.h"
#include "core/inventory/inventory_showing.h"
#include "support/pointer_test.h"

class InventoryTest : public PointerTest {
 protected:
  static Ref<InventoryShowing> Bar() { return InventoryManager::inventoryShowing; }
  static Vec2 SlotOf(const InventoryEntry& entry) { return entry->inventoryItemGameObject->Position(); }
  static float AlongBar(const InventoryEntry& entry) { return entry->inventoryItemGameObject->LocalPosition().x; }
  static std::size_t SlotCount() { return Bar()->object->GetAllBelow<InventoryItem>().size(); }
};

TEST_F(InventoryTest, TheRowStaysCentredAndClosesUp) {
  const InventoryEntry left = Carry("Key"), middle = Carry("Vase"), right = Carry("Trap");
  RunSeconds(1.5f);
  // Three slots stand 2.4 apart around 0, at -2.4, 0 and 2.4. Two keep that spacing around the
  // same centre, hence -1.2 and 1.2 below.
  EXPECT_NEAR(AlongBar(left), -2.4f, 0.01f);
  EXPECT_NEAR(AlongBar(right), 2.4f, 0.01f);

  InventoryManager::RemoveInventoryItem(middle);
  RunSeconds(1);
  EXPECT_EQ(SlotCount(), 2);
  EXPECT_NEAR(AlongBar(left), -1.2f, 0.01f);
  EXPECT_NEAR(AlongBar(right), 1.2f, 0.01f);
}

TEST_F(InventoryTest, AnEntryTakenAgainWhileItsOldSlotFadesIsKept) {
  const InventoryEntry key = Carry("Key");
  RunSeconds(1.5f);
  InventoryManager::RemoveInventoryItem(key);
  Carry("Key");
  RunSeconds(1);
  EXPECT_TRUE(InventoryManager::IsItemCollected(key));
  EXPECT_EQ(SlotCount(), 1);
}

TEST_F(InventoryTest, ANewSlotPopsInOnlyWhenTheBarIsOpen) {
  const Ref<Object> slot = Carry("Key")->inventoryItemGameObject;
  RunSeconds(0.2f);
  EXPECT_EQ(slot->LocalScale().x, 0);
  RunSeconds(1);
  EXPECT_NEAR(slot->LocalScale().x, 1, 0.01f);
}

TEST_F(InventoryTest, AReleaseBelowTheBarShutsItUnlessAnEntryWasDragged) {
  const InventoryEntry key = Carry("Key");
  RunSeconds(1.5f);
  const auto staysOpenAfter = [](std::initializer_list<Vec2> path) {
    for (const Vec2 point : path) Press(point);
    Release();
    RunSeconds(0.5f);
    return Bar()->GetProgress() == 1;
  };
  // Each path is a press moved through its points and released at the last one. This one starts on
  // the slot, so the same release on the wall that shuts the bar two lines down leaves it open.
  EXPECT_TRUE(staysOpenAfter({SlotOf(key), kWall}));
  EXPECT_TRUE(staysOpenAfter({{5, 6}}));
  EXPECT_FALSE(staysOpenAfter({kWall}));
  // The line above has shut the bar, so this passes only if the button opens it again fully within
  // half a second.
  EXPECT_TRUE(staysOpenAfter({PlaceOf("InventoryButton")}));

  CursorManager::effortCursor = true;
  EXPECT_TRUE(staysOpenAfter({{-5, 6}}));
  // This very point kept the bar open before effortCursor was set.
  EXPECT_FALSE(staysOpenAfter({{5, 6}}));
}

TEST_F(InventoryTest, ATappedSlotStaysPinnedForTheNextTap) {
  const InventoryEntry key = Carry("Key");
  RunSeconds(1.5f);
  Tap(SlotOf(key));
  RunSeconds(1);
  EXPECT_EQ(CursorManager::pinnedItem, key);
  Tap({7, -3});
  RunSeconds(8);
  EXPECT_EQ(Main()->Item("Chest")->StateName(), "Open");
}

TEST_F(InventoryTest, ARestoreGivesTheStoredNamesASlotEachAndNothingElse) {
  Carry("Vase");
  // Trap is registered twice, Vase is carried but not stored, and "Nothing" is stored without an
  // item. Only Trap and Key may remain, in stored order.
  InventoryManager::RegisterInventoryItem(Carry("Trap"));
  InventoryManager::SetCarriedNames({"Trap", "Nothing", "Key"});
  Globals::managers->Get<InventoryManager>()->OnDeserialized();
  RunSeconds(1.5f);
  EXPECT_THAT(InventoryManager::CarriedNames(), testing::ElementsAre("Trap", "Key"));
  EXPECT_EQ(SlotCount(), 2);
}
