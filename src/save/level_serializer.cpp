/*
 * Saves the level as an entry in the table of saved games, and starts the restore of one from its
 * text. The save file is opened at first use and shared by the calls here until Forget drops it.
 */
#include "save/level_serializer.h"

#include "engine/base/stopwatch.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"
#include "engine/world/object.h"
#include "engine/world/time.h"
#include "save/identifiers.h"
#include "save/level_loader.h"
#include "save/save_file.h"

namespace {

std::optional<SaveFile> saveFile;

// After Forget, the next call makes a new one from the data folder.
SaveFile& TheFile() { return saveFile ? *saveFile : saveFile.emplace(Application::DataFolder()); }

}  // namespace

void LevelSerializer::CreateMeOnce() { TheFile(); }
CheckpointTable& LevelSerializer::SavedGames() { return TheFile().table; }
void LevelSerializer::Forget() { saveFile.reset(); }
bool LevelSerializer::SaveDataToFile() { return TheFile().Write(); }

void LevelSerializer::SaveGame(std::string_view name) {
  const SaveEntry entry = CreateSaveEntry(name);
  std::vector<SaveEntry>& entries = SavedGames()[PlayerName];
  // The newest entry stands first, so cutting the list to MaxGames drops the oldest.
  entries.insert(entries.begin(), entry);
  if (entries.size() > MaxGames) entries.resize(MaxGames);

  // GameSaved and onCheckpointWritten are reached only once the file is written.
  if (!SaveDataToFile()) return onSaveFailed();
  Preferences::Flush();
  GameSaved();
  onCheckpointWritten(entry);
}

SaveEntry LevelSerializer::CreateSaveEntry(std::string_view name) {
  return {
      .Data = SerializeLevel(), .Level = ToLower(Levels::Name()), .Name = std::string(name), .When = Time::LocalDate()};
}

std::string LevelSerializer::SerializeLevel() {
  const Stopwatch stopwatch;
  std::string text = LevelData::Take().ToText();
  onSnapshotTimed(stopwatch.Elapsed());
  return text;
}

bool LevelSerializer::LoadNow(std::string_view data, const LoadOptions& options) {
  const Stopwatch stopwatch;
  std::optional<LevelData> snapshot = LevelData::FromText(data);
  // The level is still untouched here, as the snapshot is checked before the loader starts.
  if (!snapshot) return false;
  LevelLoader::Start(std::move(*snapshot), options, stopwatch.Elapsed());
  // Says that the restore has begun. Without atOnce it ends after a physics step, and
  // options.complete tells when.
  return true;
}

bool SerializationHelper::IsDeserializing(Ref<Object> object) {
  // An object without an identifier counts as not being restored.
  const Ref<UniqueIdentifier> identifier = UniqueIdentifier::Of(object);
  return identifier && identifier->IsDeserializing;
}
