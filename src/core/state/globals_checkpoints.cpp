/*
 * Saves checkpoints of the current level, restores the one to start from, and deletes them. A save
 * passes the checks in SaveGame, shows the saving icon, flushes the version and hands over to
 * LevelSerializer, whose events later hide the icon. A load compares the stored version, reads the
 * achievement progress and then tries the checkpoints from the chosen index onwards. The lists
 * belong to LevelSerializer::SavedGames and are looked up by lower-case level name, with the
 * newest checkpoint in front.
 */
#include "core/animation/animations_framework.h"
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "save/level_serializer.h"

namespace {

constexpr char kVersionKey[] = "SAVE_VERSION";
constexpr int kLoadNothing = -1;

// Kept so that a new save can stop the closing that an earlier one started.
SequenceSlot iconClosing;

// A death restarts from the checkpoint before it: nothing that happens while either character dies is kept.
bool SomeoneIsDying() {
  for (const Ref<Glimkin>& character : {Globals::glimkin, Globals::devirez})
    if (character && character->gameOverCoroutineInProgress) return true;
  return false;
}

// Gives the live list, not a copy: clearing it changes what SaveDataToFile writes next.
std::vector<SaveEntry>& CheckpointsOf(std::string_view level) { return LevelSerializer::SavedGames()[ToLower(level)]; }

bool IsSavedAlready(const std::string& saveName) {
  const std::vector<SaveEntry>& checkpoints = CheckpointsOf(Levels::Name());
  // A name that contains kAlwaysSave is refused just when the front checkpoint bears it already;
  // other names are refused wherever they stand in the list. With X in front of such a name M,
  // saving M goes through again, while saving X does not.
  if (Contains(saveName, Globals::kAlwaysSave)) return !checkpoints.empty() && checkpoints.front().Name == saveName;
  return std::ranges::find(checkpoints, saveName, &SaveEntry::Name) != checkpoints.end();
}

// Lets the running animation finish before the reverse one, so that a quick save does not cut the
// icon short. The Ref is taken by value because the coroutine outlives the call that starts it.
Sequence CloseSavingIcon(Ref<Object> icon) {
  const Ref<AnimationsFramework> animations = icon->Get<AnimationsFramework>();
  co_await animations->ToEnd();
  co_await animations->Play("save_reverse");
  icon->SetActive(false);
}

void GameSavedAction() {
  const Ref<Object> icon = InventoryManager::savingIcon;
  iconClosing = icon->Get<AnimationsFramework>()->Run(CloseSavingIcon(icon));
}

// The icon hears from the save system when to go, for as long as it exists.
void StartGameSaving() {
  const Ref<Object> icon = InventoryManager::savingIcon;
  if (!icon) return;
  // Has to come before the icon is shown: a closing left over from the previous save would switch
  // it off in the middle of this one.
  iconClosing.Stop();
  icon->SetActive(true);
  const Ref<AnimationsFramework> animations = icon->Get<AnimationsFramework>();
  animations->OnceFromStartPose("save_start");

  // Taken off before it is added, so that repeated saves leave one handler per icon instead of one
  // more each time.
  LevelSerializer::GameSaved.Remove(animations);
  LevelSerializer::GameSaved.Add(animations, GameSavedAction);
  LevelSerializer::onSaveFailed.Remove(animations);
  LevelSerializer::onSaveFailed.Add(animations, [=] { icon->SetActive(false); });
}

// The name is taken by value, as the caller's string may be gone when the coroutine resumes.
// Waiting a frame first lets a block that is set later in the same frame still hold the save back.
Sequence SaveWhenUnblocked(std::string saveName) {
  co_await NextFrame();
  co_await While(Globals::BlockSave);
  Globals::SaveGame(saveName);
}

// The player's choice holds for one load. Gives the place in the list to start from, which is past its end for none.
std::size_t TakeChosenIndex(std::size_t count) {
  const std::string key = Globals::SavedGameKey(Levels::Name());
  if (Preferences::HasKey(key)) {
    const int index = Preferences::GetInt(key);
    // Reset before the index is judged, so the next load starts from the front of the list even if
    // this choice turns out to be out of range.
    Preferences::SetInt(key, 0);
    // The count is one past the last index, so the loop in RestoreChosenCheckpoint does not run:
    // with 3 checkpoints, -1 gives 3 and nothing is restored.
    if (index == kLoadNothing) return count;
    // With 3 checkpoints, 0 to 2 are taken; an index of 3, left from a longer list, falls through
    // to 0.
    if (index >= 0 && std::cmp_less(index, count)) {
      Log::Info("cLoading game...");
      return static_cast<std::size_t>(index);
    }
  }
  if (count > 0) Log::Info("Loading game...");
  return 0;
}

bool IsNeverRestored(const std::string& checkpoint) {
  const Ref<InitManagers> level = InitManagers::current;
  return level && !level->unrestoredCheckpoint.empty() && checkpoint == level->unrestoredCheckpoint;
}

// A damaged checkpoint gives way to the next older one.
bool RestoreChosenCheckpoint() {
  // A copy, so the loop does not depend on the serializer's list staying unchanged during a
  // restore.
  const std::vector<SaveEntry> checkpoints = CheckpointsOf(Levels::Name());
  for (std::size_t i = TakeChosenIndex(checkpoints.size()); i < checkpoints.size(); ++i) {
    // Set before LoadNow, so that the name is in place while the level is being restored. It is
    // cleared again if that checkpoint fails, but stays when IsNeverRestored ends the search.
    Globals::lastSaveName = checkpoints[i].Name;
    if (IsNeverRestored(checkpoints[i].Name)) return false;
    const LoadOptions options{.atOnce = InitManagers::LevelSays(&InitManagers::restoresAtOnce)};
    if (LevelSerializer::LoadNow(checkpoints[i].Data, options)) return true;
    Globals::lastSaveName.clear();
  }
  return false;
}

}  // namespace

std::string Globals::SavedGameKey(std::string_view level) { return ToLower(level) + "_SavedGame"; }

void Globals::SetBlockSave(bool block) {
  // A count rather than a flag, so two overlapping blocks need two releases. One release too many
  // stays at 0; at -1 the next block would merely bring the count back to 0.
  blockSaveReferenceCount = std::max(0, blockSaveReferenceCount + (block ? 1 : -1));
}

void Globals::SaveGame(const std::string& saveName) {
  if (SomeoneIsDying() || IsSavedAlready(saveName)) return;
  StartGameSaving();
  LevelSerializer::PlayerName = ToLower(Levels::Name());
  Log::Info("Saving game... {}", saveName);
  // On disk before the checkpoint is: one that is found without the version gets deleted.
  Preferences::SetInt(kVersionKey, VERSION);
  Preferences::Flush();
  LevelSerializer::SaveGame(saveName);
}

void Globals::SaveGameWithBlocker(Ref<Component> mb, std::string saveName) {
  mb->Run(SaveWhenUnblocked(std::move(saveName)));
}

bool Globals::LoadGame() {
  if (Preferences::GetInt(kVersionKey) != VERSION && !InitManagers::LevelSays(&InitManagers::keepsOlderSaves)) {
    DeleteSaveGamesFromLevel();
    return false;
  }
  LoadAchievementProgress();

  // The restore may destroy what the music object hangs on.
  const Ref<Object> carrier = musicObject->Parent();
  musicObject->SetLocalPosition({});
  musicObject->SetParent(nullptr);
  const bool restored = RestoreChosenCheckpoint();
  musicObject->SetParent(carrier);
  musicObject->SetLocalPosition({});
  return restored;
}

void Globals::DeleteSaveGamesFromLevel(std::string_view level) {
  if (level.empty()) level = Levels::Name();
  lastSaveName.clear();
  // Back to the front of the list, so that an old index, or the -1 for loading nothing, does not
  // outlive the checkpoints it was chosen from.
  Preferences::SetInt(SavedGameKey(level), 0);
  CheckpointsOf(level).clear();
  LevelSerializer::SaveDataToFile();
  Preferences::Flush();
}

void Globals::ForgetEverything() {
  lastSaveName.clear();
  LevelSerializer::SavedGames().clear();
  LevelSerializer::SaveDataToFile();
  // The stored version, the achievement progress and the volume setting are preferences too, and
  // go with the rest.
  Preferences::DeleteAll();
  Preferences::Flush();
}

void Globals::DeleteSaveGames() {
  ForgetEverything();
  GameSceneManager::StartExitToLevel("");
}
