/*
 * Saves games through LevelSerializer to real files, then tears, removes or replaces those files,
 * or makes disk operations fail, and checks which entries can still be read. Entries also stay in
 * memory, so ReadSavesAgain goes between a save and a check of what was stored. Several tests
 * build on the table that a second save leaves beside the file as ".last-good": it holds the
 * entries as they were before that save.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/world/time.h"
#include "fixtures/classes/keepsake.h"
#include "save/level_serializer.h"
#include "support/disk_faults.h"

using testing::AllOf, testing::Contains, testing::Each, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty,
    testing::Not, testing::SizeIs, testing::StartsWith, testing::UnorderedElementsAre;

namespace {

class SaveFileTest : public WorldTest {
 protected:
  SaveFileTest() {
    LevelSerializer::PlayerName = "attic";
    const Ref<Keepsake> listener = World::Create("Listener")->Add<Keepsake>();
    LevelSerializer::GameSaved.Add(listener, [this] { events.push_back("saved"); });
    LevelSerializer::onSaveFailed.Add(listener, [this] { events.push_back("failed"); });
  }

  static std::string Path() { return Application::DataFolder() + "/DARivo.vur"; }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["attic"]) names.push_back(entry.Name);
    return names;
  }

  std::vector<std::string> events;
};

}  // namespace

TEST_F(SaveFileTest, KeepsTheNewestTwentyAcrossRuns) {
  using namespace std::chrono;
  LevelSerializer::CreateMeOnce();
  EXPECT_FALSE(Files::Exists(Path()));
  Time::SetLocalDate(local_days(2026y / 3 / 9) + 7h + 5min);
  Preferences::SetInt("flushed", 1);
  // One save more than is kept: with the newest in front, "1" drops off the end and "2" becomes
  // the last of the twenty.
  for (int i = 1; i <= 21; ++i) LevelSerializer::SaveGame(std::to_string(i));

  ReadSavesAgain();
  ASSERT_THAT(Names(), SizeIs(20));
  EXPECT_EQ(Names().back(), "2");
  const SaveEntry& newest = LevelSerializer::SavedGames()["attic"].front();
  EXPECT_EQ(newest.Caption(), "21 - " + newest.Level + " - 2026-03-09 07:05");
  EXPECT_THAT(newest.Data, StartsWith("NOCOMPRESSIONBlNlclYxMA"));
  EXPECT_EQ(Preferences::GetInt("flushed"), 1);
  EXPECT_THAT(events, AllOf(SizeIs(21), Each("saved")));
}

TEST_F(SaveFileTest, WhereverASaveBreaksOffTheOldTableOrTheNewIsFoundAndAGoodOneBesideIt) {
  for (const DiskFault fault : {DiskFault::Fails, DiskFault::Dies}) {
    std::set<std::vector<std::string>> found, foundBeside;
    // Each round breaks the save off one operation later, until n passes the last operation a save
    // needs and RunWithDiskFault returns false.
    for (int n = 0;; ++n) {
      // Every round must start from the same two entries, whatever the last one left in memory.
      // After the second save the table beside the file holds "older" alone.
      LevelSerializer::SavedGames().clear();
      LevelSerializer::SaveGame("older");
      LevelSerializer::SaveGame("old");
      // The save runs in a forked child, so "new" never enters this process's memory and can only
      // be found by way of the disk.
      if (!RunWithDiskFault(fault, n, [] { LevelSerializer::SaveGame("new"); })) break;
      ReadSavesAgain();
      found.insert(Names());
      std::ofstream(Path()) << "torn";
      ReadSavesAgain();
      foundBeside.insert(Names());
      TakeErrors();
    }
    EXPECT_THAT(found, UnorderedElementsAre(ElementsAre("old", "older"), ElementsAre("new", "old", "older")));
    // "older" alone means the save stopped before the table beside the file was renewed, "old"
    // with "older" that it stopped afterwards. Both must turn up, and nothing else, such as an
    // empty list.
    EXPECT_THAT(foundBeside, UnorderedElementsAre(ElementsAre("older"), ElementsAre("old", "older")));
  }
}

TEST_F(SaveFileTest, WhenTheFileCannotBeReadTheGameGoesOnFromTheLastGoodOne) {
  const std::function<void(std::string&)> damages[] = {
      [](std::string& content) { content.pop_back(); },
      [](std::string& content) { content.resize(content.size() / 2); },
      [](std::string& content) { content[0] ^= 1; },
      [](std::string& content) { content = "torn"; },
  };
  for (const auto& damage : damages) {
    // Otherwise a table from the previous round could pass for the one that this round's saves
    // have to write.
    std::filesystem::remove(Path() + ".last-good");
    LevelSerializer::SavedGames().clear();
    LevelSerializer::SaveGame("older");
    LevelSerializer::SaveGame("old");
    std::string content = *Files::Read(Path());
    damage(content);
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << content;
    logged.clear();
    ReadSavesAgain();
    EXPECT_THAT(Names(), ElementsAre("older"));
    EXPECT_THAT(logged, Contains(HasSubstr("going on from " + Path() + ".last-good")));

    // This save has to build on the recovered entry, so "older" stays while the lost "old" does
    // not return.
    LevelSerializer::SaveGame("new");
    ReadSavesAgain();
    EXPECT_THAT(Names(), ElementsAre("new", "older"));
  }
  // Drops the errors of the rounds above, so that the last check sees only those from reading two
  // damaged files.
  TakeErrors();

  // Both damaged: nothing is left to go on from.
  std::ofstream(Path()) << "torn";
  std::ofstream(Path() + ".last-good") << "torn too";
  ReadSavesAgain();
  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
}

// Whoever deletes the file means to start again.
TEST_F(SaveFileTest, AFileThatIsGoneIsNotBroughtBack) {
  LevelSerializer::SaveGame("older");
  LevelSerializer::SaveGame("old");
  // The table with "older" still lies beside it and must not be used when the file itself is
  // missing.
  std::filesystem::remove(Path());
  ReadSavesAgain();
  EXPECT_THAT(Names(), IsEmpty());
}

TEST_F(SaveFileTest, AfterAFailedWriteTheGameGoesOnWithTheEntryInMemory) {
  {
    const BrokenDisk broken;
    LevelSerializer::SaveGame("first");
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("DARivo.vur")));
  // "first" stayed in memory when its write failed, so this write stores both entries.
  LevelSerializer::SaveGame("second");
  EXPECT_THAT(events, ElementsAre("failed", "saved"));
  ReadSavesAgain();
  EXPECT_THAT(Names(), ElementsAre("second", "first"));
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndNeverWrittenOver) {
  std::ofstream(Path()) << "torn";
  // This first access is what makes the file be read. No save came before it, so there is no
  // earlier table to go on from.
  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_EQ(Files::Read(Path() + ".damaged-1"), "torn");
  EXPECT_THAT(logged, Contains(HasSubstr("set aside")));

  // Also when the disk works again only after the file was read.
  std::ofstream(Path()) << "torn again";
  ReadSavesAgain();
  {
    const BrokenDisk broken;
    // Reads the torn file while it cannot be moved. Setting it aside is thus left to the next
    // save, which has to do it before writing its own table.
    LevelSerializer::CreateMeOnce();
  }
  LevelSerializer::SaveGame("fresh");
  EXPECT_EQ(Files::Read(Path() + ".damaged-1"), "torn");
  EXPECT_EQ(Files::Read(Path() + ".damaged-2"), "torn again");
  TakeErrors();
  ReadSavesAgain();
  EXPECT_THAT(Names(), ElementsAre("fresh"));
}
