/*
 * Checks when checkpoints are written, which one a level restores on entry, and which level the
 * game offers to continue. Saves go to the front of a list kept for each level, and entering the
 * level restores from that list, subject to a chosen index, the save version and the state of the
 * data. The list lives in memory as well as on disk, so cases about lasting effects read it again.
 * Block counts and preferences are shared state, set before the action that reads them.
 */
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/input.h"
#include "engine/render/gui.h"
#include "engine/world/levels.h"
#include "support/cellar_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CheckpointsTest : public CellarTest {
 protected:
  CheckpointsTest() { EnterCellar(); }

  // The live list, newest first, so changing an entry here changes what the next entry into the
  // level restores.
  static std::vector<SaveEntry>& Entries() { return LevelSerializer::SavedGames()["test_cellar"]; }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : Entries()) names.push_back(entry.Name);
    return names;
  }
  static void Save(std::initializer_list<const char*> names) {
    for (const char* name : names) Globals::SaveGame(name);
  }
  // Enters the level again and returns the name of what was restored, empty if nothing was. Each
  // entry also has to give input back, even after a restore that failed.
  static std::string RestoredOnEntry() {
    EnterCellar();
    EXPECT_TRUE(CursorManager::ShowCursor());
    return Globals::lastSaveName;
  }
};

TEST_F(CheckpointsTest, ANameIsSavedOnceUnlessItIsAnAlwaysSave) {
  Save({"GlimkinAlwaysSave", "GlimkinAlwaysSave", "TakeKey", "GlimkinAlwaysSave", "TakeKey"});
  // Five calls leave three entries: the plain name is refused the second time, while the
  // always-save is taken again once another checkpoint lies between.
  EXPECT_THAT(Names(), ElementsAre("GlimkinAlwaysSave", "TakeKey", "GlimkinAlwaysSave"));

  Globals::DeleteSaveGamesFromLevel();
  Save({"TakeKey"});
  // A checkpoint made while he dies would restore him into his death.
  Globals::glimkin->gameOverCoroutineInProgress = true;
  Save({"Dying"});
  EXPECT_THAT(Names(), ElementsAre("TakeKey"));
}

TEST_F(CheckpointsTest, NothingIsSavedWhileTheSecondCharacterDies) {
  Build("Dog: {use: Glimkin, tag: Devirez, position: [4, -5], Glimkin: {moveTypeEnum: Fly}}");
  Globals::devirez = World::Get("Dog")->Get<Glimkin>();
  Save({"TakeKey"});
  // The second character's death blocks saving just as his own does, and saving works again as
  // soon as the flag is cleared.
  Globals::devirez->gameOverCoroutineInProgress = true;
  Save({"Dying"});
  Globals::devirez->gameOverCoroutineInProgress = false;
  Save({"Alive"});
  EXPECT_THAT(Names(), ElementsAre("Alive", "TakeKey"));
}

TEST_F(CheckpointsTest, ABlockPutsTheSaveOff) {
  Globals::SetBlockSave(true);
  Globals::SaveGameWithBlocker(Main(), "Later");
  // The request is kept, not dropped: it is carried out within a frame of the block being lifted.
  RunSeconds(1);
  EXPECT_THAT(Names(), IsEmpty());
  Globals::SetBlockSave(false);
  RunFrames(1);
  EXPECT_THAT(Names(), ElementsAre("Later"));
}

// As when he dies in the middle of two blocked sequences.
TEST_F(CheckpointsTest, BlocksThatALevelLeftGoWithIt) {
  // Two blocks, because with a single one a restart that gave back just one would pass as well.
  // Any block carried over would keep the save below waiting.
  for (int held = 0; held < 2; ++held) Globals::SetBlockSave(true);
  Main()->Restart();
  RunSeconds(3);
  Globals::SaveGameWithBlocker(Main(), "Later");
  RunFrames(2);
  EXPECT_THAT(Names(), ElementsAre("Later"));
}

TEST_F(CheckpointsTest, SoDoThoseOfALevelLeftForTheNext) {
  for (int held = 0; held < 2; ++held) Globals::SetBlockSave(true);
  GameSceneManager::StartExitToLevel("test_yard");
  RunSeconds(5);
  ASSERT_EQ(Levels::Name(), "test_yard");
  Globals::SaveGameWithBlocker(GameSceneManager::mainScene, "InTheYard");
  RunFrames(2);
  // Contains, since the yard may hold checkpoints of its own besides this one.
  EXPECT_THAT(LevelSerializer::SavedGames()["test_yard"],
              testing::Contains(testing::Field(&SaveEntry::Name, "InTheYard")));
}

TEST_F(CheckpointsTest, TheIconComesAndGoesWithEverySave) {
  for (const char* name : {"One", "Two"}) {
    Save({name});
    EXPECT_TRUE(InventoryManager::savingIcon->IsActive());
    RunSeconds(6);
    EXPECT_FALSE(InventoryManager::savingIcon->IsActive());
  }
}

TEST_F(CheckpointsTest, AFailedWriteTakesTheIconAwayAndKeepsTheEntry) {
  // Makes the write to disk fail. The hook is static and is cleared right after the save, so that
  // later writes work again.
  DurableFile::beforeOperation = [] { return false; };
  Save({"Unwritten"});
  DurableFile::beforeOperation = {};
  EXPECT_FALSE(InventoryManager::savingIcon->IsActive());
  // The entry stays in memory, so it can still be restored while the game runs.
  EXPECT_THAT(Names(), ElementsAre("Unwritten"));
  EXPECT_THAT(TakeErrors(), testing::Not(IsEmpty()));
}

TEST_F(CheckpointsTest, TheDevelopersPanelDeletesOneLevel) {
  LevelSerializer::SavedGames()["other"].push_back({.Name = "Kept"});
  Save({"Doomed"});
  Build("Panel: {DeleteSaveGamesMenu: {}}");
  RunFrames(1);
  const auto button = std::ranges::find(Gui::Elements(), "Delete test_cellar", &Gui::Element::text);
  // Stops here if the button was not drawn, as the iterator is dereferenced next.
  ASSERT_NE(button, Gui::Elements().end());
  // The panel counts y from the top and the mouse from the bottom, so y is turned over by the
  // height of the screen.
  Input::Feed::MouseMoved({button->area.Center().x, Screen::Size().y - button->area.Center().y});
  for (const bool held : {true, false}) {
    Input::Feed::Button(MouseButton::Left, held);
    RunFrames(2);
  }
  // Shows that the deletion reached the disk and not just the list in memory.
  ReadSavesAgain();
  EXPECT_FALSE(LevelSerializer::SavedGames().Contains("test_cellar"));
  EXPECT_EQ(LevelSerializer::SavedGames()["other"].size(), 1u);
}

TEST_F(CheckpointsTest, TheChosenIndexHoldsForOneLoad) {
  Save({"Oldest", "Middle", "Newest"});
  // With the newest at 0, index 2 is the oldest of three. A negative index restores nothing, and
  // one past the end falls back to the newest.
  const std::pair<int, const char*> cases[] = {{2, "Oldest"}, {-1, ""}, {7, "Newest"}};
  for (const auto& [index, restored] : cases) {
    Preferences::SetInt("test_cellar_SavedGame", index);
    EXPECT_EQ(RestoredOnEntry(), restored);
    // The first entry uses the index up, so the second goes by the newest again, even after -1.
    EXPECT_EQ(RestoredOnEntry(), "Newest");
  }
}

TEST_F(CheckpointsTest, TheFirstCheckpointSurvivesAKill) {
  Save({"First"});
  // Drops what is in memory, as the end of the process would, so the checkpoint has to come from
  // disk.
  ReadSavesAgain();
  EXPECT_EQ(RestoredOnEntry(), "First");
}

TEST_F(CheckpointsTest, WhatARunningSequenceHoldsIsNotStored) {
  // States that a running sequence sets and would later clear. The sequence is not restored, so if
  // they were stored he would be stuck in them.
  Globals::glimkin->dead = true;
  Globals::glimkin->effort = true;
  Globals::glimkin->effortValue = 0.5f;
  Save({"Midway"});
  EXPECT_EQ(RestoredOnEntry(), "Midway");
  EXPECT_FALSE(Globals::glimkin->dead || Globals::glimkin->effort);
  EXPECT_EQ(Globals::glimkin->effortValue, 0);
}

TEST_F(CheckpointsTest, ThoseOfAnotherVersionAreDeleted) {
  Save({"Old"});
  Preferences::SetInt("SAVE_VERSION", 14);
  EXPECT_EQ(RestoredOnEntry(), "");
  EXPECT_THAT(Names(), IsEmpty());
}

TEST_F(CheckpointsTest, ADamagedOneGivesWayToTheNextOlder) {
  Save({"Sound", "Damaged"});
  // Index 0 is the newest entry. Cut to 40 bytes it cannot be read, and the restore goes on to the
  // next.
  Entries()[0].Data.resize(40);
  EXPECT_EQ(RestoredOnEntry(), "Sound");
  // The damaged entry is still in the list, so the older one is found at index 1. With both
  // unreadable the level starts afresh.
  Entries()[1].Data = "rubbish";
  EXPECT_EQ(RestoredOnEntry(), "");
  EXPECT_THAT(TakeErrors(), testing::Not(IsEmpty()));
}

TEST_F(CheckpointsTest, ACheckpointThatTheLevelNeverRestoresIsNamedButNotRestored) {
  Save({"Before", "InsideTongueSubscene"});
  ASSERT_TRUE(Globals::LoadGame());
  EXPECT_EQ(Globals::lastSaveName, "InsideTongueSubscene");
  // Lets the first restore come to its end before the next load is asked for.
  RunFrames(2);
  Globals::managers->Get<InitManagers>()->unrestoredCheckpoint = "InsideTongueSubscene";
  EXPECT_FALSE(Globals::LoadGame());
  // The name is set although nothing is restored, so a level can still tell from it where he was.
  EXPECT_EQ(Globals::lastSaveName, "InsideTongueSubscene");
}

TEST_F(CheckpointsTest, TheLevelToContinue) {
  EXPECT_EQ(Globals::GetSavedLevelName(), "test_cellar");
  Preferences::SetString("CurrentLevel", "6_01_epilog");
  EnterCellar();
  // Entering a level normally makes it the one to continue, but a stored epilogue is not
  // overwritten.
  EXPECT_EQ(Preferences::GetString("CurrentLevel"), "6_01_epilog");
}

TEST_F(CheckpointsTest, WithoutALevelToContinueTheCheckpointsTellWhereToGoOn) {
  // A later day makes a newer checkpoint; nothing else about the date matters.
  const auto checkpoint = [](std::string level, int day) {
    using namespace std::chrono;
    const SaveEntry entry{.Level = level, .Name = "Any", .When = local_days(2026y / 3 / day) + 0s};
    LevelSerializer::SavedGames()[level].push_back(entry);
  };
  // Without a stored level the newest playable checkpoint counts. The sequel is newer still but
  // cannot be played, so the choice falls on 1_01_glimroom2 from day 2. A stored level that cannot
  // be played leads to the furthest one saved, 1_02_corridor2, although it is older. A playable
  // stored level is taken as it is.
  const struct {
    std::optional<std::string> stored;
    std::string continued;
  } cases[] = {
      {std::nullopt, "1_01_glimroom2"},        // the newest checkpoint
      {"", "1_01_glimroom2"},                  //
      {"7_01_sequel", "1_02_corridor2"},       // this build lacks it: the furthest saved
      {"../no_such_level", "1_02_corridor2"},  //
      {"sceneChanger", "1_02_corridor2"},      //
      {"0_04_glimroom1", "0_04_glimroom1"},    //
  };
  Entries().clear();
  // The pass without checkpoints has to come first, since those added for the second are not
  // removed.
  for (const bool hasCheckpoints : {false, true}) {
    if (hasCheckpoints) {
      checkpoint("1_02_corridor2", 1);
      checkpoint("1_01_glimroom2", 2);
      checkpoint("7_01_sequel", 3);
    }
    for (const auto& [stored, continued] : cases) {
      Preferences::DeleteKey("CurrentLevel");
      if (stored) Preferences::SetString("CurrentLevel", *stored);
      const bool isPlayable = continued == "0_04_glimroom1";
      // With no checkpoints to fall back on, the answer is empty unless the stored level itself
      // can be played.
      EXPECT_EQ(Globals::GetSavedLevelName(), hasCheckpoints || isPlayable ? continued : "") << stored.value_or("none");
    }
  }
  EXPECT_THAT(logged, testing::Contains("The level to continue, '7_01_sequel', is not in this build: going on "
                                        "with '1_02_corridor2', the furthest saved"));
}

}  // namespace
