#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/table.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "support/player_test.h"

namespace {

using Level = item_1_05B_Table::State;

class KitchenTableTest : public PlayerTest {
 protected:
  static void Arrive() {
    LoadLevel("1_05B_HeadlessChicken");
    RunSeconds(12);
    // Far enough off that it never notices him at the table.
    Chicken()->object->SetX(28);
    Settle();
  }
  static void PushStickFor(Vec2 stick) {
    PushStick(stick);
    RunSeconds(0.3f);
    PushStick({});
  }
};

// The knife is on the table: he climbs for it by himself, and afterwards the stick takes him down and leaves him there.
TEST_F(KitchenTableTest, AClimbForTheKnifeGivesTheStickBackAndAClimbDownByStickStaysDown) {
  Arrive();
  TakePad();
  Boy()->OrderTo(MainRoom()->Item("Knife"));
  ASSERT_TRUE(RunUntil([] { return InventoryManager::CarriedNames() == std::vector<std::string>{"Knife"}; }));
  Settle();
  EXPECT_TRUE(KitchenTable()->IsIn(Level::Table));
  EXPECT_TRUE(Boy()->MoveSystem()->StickSteers());

  PushStickFor({0, -1});
  ASSERT_TRUE(RunUntil([] { return KitchenTable()->IsIn(Level::Ground); }));
  Settle();
  RunSeconds(4);
  EXPECT_TRUE(KitchenTable()->IsIn(Level::Ground));
  EXPECT_TRUE(Boy()->MoveSystem()->StickSteers());
  EXPECT_FALSE(Boy()->IsWalking());
}

}  // namespace
