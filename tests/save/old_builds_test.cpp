#include <filesystem>

#include "core/state/globals.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"
#include "save/level_serializer.h"
#include "support/world_test.h"

using testing::HasSubstr, testing::Not, testing::SizeIs;

namespace {

// Save files that an earlier build of the game wrote as it was played through, and the fewest checkpoints each holds.
struct EarlierSave {
  const char* file;
  std::size_t fewest;
};
constexpr EarlierSave kEarlierSaves[] = {
    // The prologue and chapter 1, every checkpoint.
    {"tests/save/old_builds/DARivo.vur", 20},
    // Each level with checkpoints from the mirror to the epilogue, up to its second.
    {"tests/save/old_builds/later_chapters.vur", 20},
};

// Tap shapes drawn anew as another kind since those builds: each must still take a tap after every restore.
constexpr std::pair<const char*, const char*> kRedrawnTapShapes[] = {
    {"0_00C_PrologueIntro", "/Subroom_Main/Items/TV_Set/Collider"},
    {"6_01_Epilog", "/Subroom_Main/Items/Drawer/Collider"},
};

struct Checkpoint {
  std::string level, name;
  int index;
};

std::vector<Checkpoint> CheckpointsOfTheEarlierBuild() {
  std::vector<Checkpoint> checkpoints;
  for (const auto& [level, entries] : LevelSerializer::SavedGames()) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      checkpoints.push_back({level, entries[i].Name, static_cast<int>(i)});
  }
  return checkpoints;
}

class OldBuildsTest : public WorldTest, public testing::WithParamInterface<EarlierSave> {};

}  // namespace

// Each is restored as a player who continues would have it: by the level as it enters.
TEST_P(OldBuildsTest, EveryCheckpointOfAnEarlierBuildIsRestored) {
  std::filesystem::copy_file(GetParam().file, Application::DataFolder() + "/DARivo.vur");
  ReadSavesAgain();
  const std::vector<Checkpoint> checkpoints = CheckpointsOfTheEarlierBuild();
  ASSERT_THAT(checkpoints, Not(SizeIs(testing::Lt(GetParam().fewest))));

  for (const auto& [level, name, index] : checkpoints) {
    Preferences::SetInt("SAVE_VERSION", Globals::VERSION);
    Preferences::SetInt(Globals::SavedGameKey(level), index);
    Globals::lastSaveName.clear();
    LoadLevel(level);
    for (int frame = 0; frame < 1800 && (Globals::lastSaveName.empty() || LevelSerializer::IsDeserializing); ++frame)
      RunFrames(1);
    EXPECT_EQ(Globals::lastSaveName, name) << level << " " << index;
    EXPECT_FALSE(LevelSerializer::IsDeserializing) << level << " " << index;
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, Not(HasSubstr("Serialization"))) << level;
    for (const auto& [redrawnIn, shape] : kRedrawnTapShapes) {
      if (level == redrawnIn) EXPECT_TRUE(World::Get(shape)->Find<PickCollider>()) << level << " " << name;
    }
  }
  RunSeconds(3);
}

INSTANTIATE_TEST_SUITE_P(Saves, OldBuildsTest, testing::ValuesIn(kEarlierSaves),
                         [](const testing::TestParamInfo<EarlierSave>& save) {
                           return std::filesystem::path(save.param.file).stem().string();
                         });
