#include "engine/world/world.h"
#include "support/world_test.h"

namespace {

using LevelPlacesTest = WorldTest;

// Where a level's room can draw a place, the level names the drawn shape: picture and level cannot drift apart.
TEST_F(LevelPlacesTest, NoLevelPlacesAThingInItsRoomsByNumbers) {
  for (const char* level :
       {"0_00C_PrologueIntro", "0_04_GlimRoom1", "1_01_GlimRoom2", "1_02_Corridor2", "1_03_Dayroom2", "1_04F_Picnic",
        "1_05B_HeadlessChicken", "2_04_DeverurPuzzle", "3_00C_SewersIntro", "3_03F_Fishing", "3_01_SewersLabyrinth",
        "3_04B_Earthworm", "4_00C_GlasshouseIntro", "4_03F_WateringStrawberries", "4_04B_Skullberry",
        "5_00C_AtticIntro", "5_02_SnottyBunny", "5_05B_PossessedGrandpa", "6_01_Epilog"}) {
    LoadLevel(level);
    std::vector<std::string> byNumbers;
    for (const Ref<Object>& object : World::AllObjects()) {
      if (object->placedByNumbers) byNumbers.push_back(object->Path());
    }
    EXPECT_THAT(byNumbers, testing::IsEmpty()) << level;
  }
}

}  // namespace
