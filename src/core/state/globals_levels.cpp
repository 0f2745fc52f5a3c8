#include "core/input/cursor_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/scenes/scene_changer.h"
#include "core/state/globals.h"
#include "core/state/level_position.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"
#include "save/level_serializer.h"

namespace {

constexpr char kCurrentLevelKey[] = "CurrentLevel";

bool IsFrontEnd(std::string_view lowerCaseLevel) {
  return lowerCaseLevel == "titlescreen" || lowerCaseLevel == "company" || lowerCaseLevel == "gammascreen";
}

bool IsPlayable(std::string_view level) {
  return Levels::IsBuilt(level) && !IsFrontEnd(ToLower(level)) && !EqualsIgnoringCase(level, SceneChanger::kLevel);
}

// Of the playable levels that have checkpoints, the one whose checkpoint sorts last.
template <class Key>
std::string LevelSavedLast(Key key) {
  const SaveEntry* last = nullptr;
  for (const auto& [level, checkpoints] : LevelSerializer::SavedGames()) {
    if (checkpoints.empty() || !IsPlayable(level)) continue;
    if (!last || key(*last) < key(checkpoints.front())) last = &checkpoints.front();
  }
  return last ? ToLower(last->Level) : "";
}

std::string LevelOfNewestCheckpoint() {
  return LevelSavedLast([](const SaveEntry& entry) { return entry.When; });
}

std::string FurthestLevelSaved() {
  return LevelSavedLast([](const SaveEntry& entry) { return Levels::PositionOf(entry.Level); });
}

// The stored level cannot be played: the player goes on as near to it as his checkpoints allow.
std::string LevelInPlaceOf(const std::string& stored) {
  const bool isMissing = stored.empty();
  const std::string level = isMissing ? LevelOfNewestCheckpoint() : FurthestLevelSaved();
  const std::string why = isMissing ? "No level to continue is stored"
                                    : fmt::format("The level to continue, '{}', is not in this build", stored);
  if (level.empty()) {
    Log::Info("{}, nor any checkpoint: a new game begins", why);
  } else {
    Log::Warning("{}: going on with '{}', {}", why, level,
                 isMissing ? "the newest checkpoint's" : "the furthest saved");
  }
  return level;
}

}  // namespace

Delegate<>& Globals::OnLevelLeft() {
  // Chapters subscribe while the program starts, in no set order.
  static Delegate<> handlers;
  return handlers;
}

void Globals::LoadLevel(std::string loadedLevelName) {
  if (musicObject) musicObject->SetParent(nullptr);
  InventoryManager::AllInventoryItemsList.clear();
  OnLevelLeft()();
  SceneChanger::changeScene = std::move(loadedLevelName);
  Levels::Load(SceneChanger::kLevel);
  CursorManager::ResetCursorReferenceCount();
}

void Globals::SaveCurrentLevelName() {
  const std::string level = ToLower(Levels::Name());
  const bool storyIsOver = EqualsIgnoringCase(Preferences::GetString(kCurrentLevelKey), LevelPosition::LastOfStory());
  if (!IsFrontEnd(level) && !storyIsOver) Preferences::SetString(kCurrentLevelKey, level);
}

std::string Globals::GetSavedLevelName() {
  const std::string level = Preferences::GetString(kCurrentLevelKey, "");
  // No build has the trailer, but the title screen must know that it has been here.
  if (level == "trailer" || IsPlayable(level)) return level;
  return LevelInPlaceOf(level);
}
