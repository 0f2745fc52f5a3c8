/*
 * Checks that settings survive being written and read back, through failed writes and damaged
 * files. Tests set values, flush them, then call ReadSavesAgain, so that the getters answer from
 * the disk and not from memory. BrokenDisk and RunWithDiskFault make the writes in between fail.
 */
#include "engine/platform/preferences.h"

#include <fstream>
#include <set>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "support/disk_faults.h"

using testing::ElementsAre, testing::IsEmpty, testing::Pair, testing::SizeIs;
using PreferencesTest = WorldTest;

TEST_F(PreferencesTest, WhatWasFlushedOutlastsTheRun) {
  const std::string awkward = "two words, 100% \"odd\"\nend\n";
  Preferences::SetInt("whole", -7);
  Preferences::SetFloat("real", 0.1f);
  Preferences::SetString(awkward, awkward);
  Preferences::SetString("empty", "");
  Preferences::SetInt("deleted", 1);
  Preferences::DeleteKey("deleted");
  Preferences::Flush();
  // Set after the flush, so it must be gone once the saves are read again.
  Preferences::SetInt("late", 1);

  ReadSavesAgain();
  EXPECT_EQ(Preferences::GetInt("whole"), -7);
  EXPECT_EQ(Preferences::GetFloat("real"), 0.1f);
  EXPECT_EQ(Preferences::GetString(awkward), awkward);
  EXPECT_EQ(Preferences::GetString("empty", "absent"), "");
  // A key stored as a float does not answer as an int, so the fallback comes back.
  EXPECT_EQ(Preferences::GetInt("real", 3), 3);
  EXPECT_FALSE(Preferences::HasKey("deleted") || Preferences::HasKey("late"));
}

TEST_F(PreferencesTest, OnlyAChangeIsWrittenAndAFailedFlushIsTriedAgain) {
  Preferences::SetInt("key", 1);
  Preferences::Flush();
  {
    const BrokenDisk broken;
    // The value equals the flushed one, so the flush touches no disk and logs no error even though
    // the disk is broken.
    Preferences::SetInt("key", 1);
    Preferences::Flush();
    EXPECT_THAT(TakeErrors(), IsEmpty());
    Preferences::SetInt("key", 2);
    Preferences::Flush();
    EXPECT_THAT(TakeErrors(), SizeIs(1));
  }
  // Nothing was set since the failed flush; the 2 must still count as unwritten for this to store
  // it.
  Preferences::Flush();
  ReadSavesAgain();
  EXPECT_EQ(Preferences::GetInt("key"), 2);
}

TEST_F(PreferencesTest, WhereverAFlushBreaksOffTheOldSettingsOrTheNewAreFound) {
  const auto store = [](int value) {
    Preferences::SetInt("a", value);
    Preferences::SetInt("b", value);
    Preferences::Flush();
  };
  for (const DiskFault fault : {DiskFault::Fails, DiskFault::Dies}) {
    std::set<std::pair<int, int>> found;
    // Moves the fault one step further each round, from a freshly stored 1, until the run reports
    // that no fault struck.
    for (int n = 0;; ++n) {
      ReadSavesAgain();
      store(1);
      if (!RunWithDiskFault(fault, n, [&] { store(2); })) break;
      ReadSavesAgain();
      found.emplace(Preferences::GetInt("a"), Preferences::GetInt("b"));
    }
    // A mixed pair such as (1, 2) would mean a half-written file was read; both whole outcomes
    // must also turn up.
    EXPECT_THAT(found, ElementsAre(Pair(1, 1), Pair(2, 2)));
  }
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndWhatReadsIsKept) {
  const std::string path = Application::DataFolder() + "/preferences.txt";
  const struct {
    const char* content;
    std::vector<std::pair<std::string, int>> kept;
  } cases[] = {
      {"", {}},
      {"int \"a\" 1\n", {{"a", 1}}},
      {"int \"a\" 1\nint \"b\" 12", {{"a", 1}}},  // cut short: 12 may have been 123
      {"int \"a\" 1\nint \"b\" 1x\nint \"c\" 3\nend\n", {{"a", 1}, {"c", 3}}},
      {"string \"a\" \"%\"\nint \"b\" 2\nend\n", {{"b", 2}}},
      {"int \"a\" 1\nint \"b\" 2\nen", {{"a", 1}, {"b", 2}}},
  };
  const auto readBack = [] {
    ReadSavesAgain();
    std::vector<std::pair<std::string, int>> found;
    for (const char* key : {"a", "b", "c"}) {
      if (Preferences::HasKey(key)) found.emplace_back(key, Preferences::GetInt(key));
    }
    return found;
  };
  int number = 0;
  for (const auto& [content, kept] : cases) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // it is read.
    std::ofstream(path) << content;
    EXPECT_EQ(readBack(), kept) << content;
    EXPECT_EQ(Files::Read(path + ".damaged-" + std::to_string(++number)), content);

    // They are written in place of the damaged file.
    Preferences::Flush();
    EXPECT_EQ(readBack(), kept) << content;
    // The rewritten file reads as whole, so no further copy is set aside: after case 1 there is no
    // ".damaged-2".
    EXPECT_FALSE(Files::Exists(path + ".damaged-" + std::to_string(number + 1)));
  }
}
