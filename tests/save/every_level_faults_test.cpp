#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/state/globals.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "save/level_serializer.h"
#include "support/disk_faults.h"

using testing::UnorderedElementsAre;

namespace {

// Every level of the story that keeps checkpoints.
constexpr const char* kLevels[] = {
    "0_00C_PrologueIntro",   "0_04_GlimRoom1",
    "1_01_GlimRoom2",        "1_02_Corridor2",
    "1_03_Dayroom2",         "1_04F_Picnic",
    "1_05B_HeadlessChicken", "2_04_DeverurPuzzle",
    "3_00C_SewersIntro",     "3_03F_Fishing",
    "3_01_SewersLabyrinth",  "3_04B_Earthworm",
    "4_00C_GlasshouseIntro", "4_03F_WateringStrawberries",
    "4_04B_Skullberry",      "5_00C_AtticIntro",
    "5_02_SnottyBunny",      "5_05B_PossessedGrandpa",
    "6_01_Epilog",
};

using Folder = std::map<std::string, std::string>;

Folder FilesOfTheDataFolder() {
  Folder files;
  for (const auto& entry : std::filesystem::directory_iterator(Application::DataFolder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void PutBack(const Folder& files) {
  for (const auto& entry : std::filesystem::directory_iterator(Application::DataFolder()))
    std::filesystem::remove_all(entry.path());
  for (const auto& [name, content] : files)
    std::ofstream(Application::DataFolder() + "/" + name, std::ios::binary) << content;
}

class EveryLevelFaultsTest : public WorldTest, public testing::WithParamInterface<const char*> {
 protected:
  // The checkpoints of the level on disk, newest first, each with its snapshot.
  static std::vector<std::pair<std::string, std::string>> Table() {
    std::vector<std::pair<std::string, std::string>> table;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()[ToLower(GetParam())])
      table.emplace_back(entry.Name, entry.Data);
    return table;
  }
  // What the game finds when it reads the data folder afresh, and what it finds once the main file is torn.
  std::pair<std::vector<std::pair<std::string, std::string>>, std::vector<std::pair<std::string, std::string>>>
  ReadAsANewRun() {
    ReadSavesAgain();
    auto found = Table();
    EXPECT_EQ(Preferences::GetInt("SAVE_VERSION"), Globals::VERSION) << "the checkpoints would be thrown away";
    std::ofstream(Application::DataFolder() + "/DARivo.vur") << "torn";
    ReadSavesAgain();
    auto beside = Table();
    TakeErrors();
    return {found, beside};
  }
};

}  // namespace

// A checkpoint of each level is saved over one already there, with the Nth file operation failing or the process dying
// at it, for every N: a new run finds the old checkpoints or the new ones, whole, and a good table beside them.
TEST_P(EveryLevelFaultsTest, WhereverACheckpointBreaksOffTheOldOrTheNewIsFound) {
  LoadLevel(GetParam());
  RunSeconds(2);
  Globals::SaveGame("shaken old");
  RunSeconds(1);
  ASSERT_FALSE(Table().empty()) << "the level kept no checkpoint";
  const Folder before = FilesOfTheDataFolder();
  const auto [old, besideOld] = ReadAsANewRun();
  PutBack(before);
  ReadSavesAgain();

  for (const DiskFault fault : {DiskFault::Fails, DiskFault::Dies}) {
    std::set<std::vector<std::pair<std::string, std::string>>> found, foundBeside;
    int n = 0;
    for (;; ++n) {
      PutBack(before);
      ReadSavesAgain();
      if (!RunWithDiskFault(fault, n, [] { Globals::SaveGame("shaken new"); })) break;
      const auto [table, beside] = ReadAsANewRun();
      found.insert(table);
      foundBeside.insert(beside);
    }
    // The first N that the save never reached: it ran whole.
    PutBack(before);
    ReadSavesAgain();
    RunWithDiskFault(fault, n, [] { Globals::SaveGame("shaken new"); });
    const auto [saved, besideSaved] = ReadAsANewRun();
    ASSERT_EQ(saved.size(), old.size() + 1) << "the save that nothing hindered was not made";
    EXPECT_EQ(saved.front().first, "shaken new");
    EXPECT_TRUE(std::equal(old.begin(), old.end(), saved.begin() + 1));
    EXPECT_GT(n, 3);
    EXPECT_THAT(found, UnorderedElementsAre(old, saved)) << GetParam();
    EXPECT_THAT(foundBeside, UnorderedElementsAre(besideOld, old)) << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Story, EveryLevelFaultsTest, testing::ValuesIn(kLevels));
