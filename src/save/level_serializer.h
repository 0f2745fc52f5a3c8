#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/world/delegate.h"
#include "save/save_entry.h"

class Object;

struct LoadOptions {
  // Keeps the identified objects that the snapshot does not know.
  bool dontDeleteExistingItems = false;
  // A black cover hides the level until the restore is over.
  bool showLoadingGUI = true;
  // Tells the restored objects inside the call, rather than after the next physics step.
  bool atOnce = false;
  std::function<void()> complete;
};

// Keeps the checkpoints and their file, takes snapshots of the loaded level and restores them.
class LevelSerializer {
 public:
  static constexpr std::size_t MaxGames = 20;

  // The list that the next save goes to.
  static inline std::string PlayerName;
  // From LoadNow until the last OnDeserialized has returned, or the level is left.
  static inline bool IsDeserializing = false;

  // Every save raises one of these two.
  static inline Delegate<> GameSaved;
  static inline Delegate<> onSaveFailed;

  // For tools. The times leave out the disk and the wait for a physics step.
  using Milliseconds = std::chrono::duration<double, std::milli>;
  static inline Delegate<void(const SaveEntry&)> onCheckpointWritten;
  static inline Delegate<void(Milliseconds)> onSnapshotTimed;
  static inline Delegate<void(Milliseconds)> onRestoreTimed;

  // The save file is read on first use; CreateMeOnce makes that now.
  static void CreateMeOnce();
  static CheckpointTable& SavedGames();
  // Drops the table in memory, so that the next use reads the file of the data folder as it is then.
  static void Forget();

  // Adds a checkpoint, writes the file and flushes the preferences. When the file cannot be written that is logged, and
  // the game goes on with the entry in memory.
  static void SaveGame(std::string_view name);
  static SaveEntry CreateSaveEntry(std::string_view name);
  // Logs a failure and answers false.
  static bool SaveDataToFile();

  static std::string SerializeLevel();
  // Rebuilds the level's objects inside the call; OnDeserialized follows after the next physics step. Damaged data is
  // logged and answers false, with the level untouched.
  [[nodiscard]] static bool LoadNow(std::string_view data, const LoadOptions& options = {});
};

struct SerializationHelper {
  // Whether a running restore has re-created this object and not yet told it OnDeserialized.
  static bool IsDeserializing(Ref<Object> object);
};
