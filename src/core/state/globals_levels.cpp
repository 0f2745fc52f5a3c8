#include "core/input/cursor_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/scenes/scene_changer.h"
#include "core/state/globals.h"
#include "engine/base/text.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"

namespace {

constexpr char kCurrentLevelKey[] = "CurrentLevel";

bool IsFrontEnd(std::string_view lowerCaseLevel) {
  return lowerCaseLevel == "titlescreen" || lowerCaseLevel == "company" || lowerCaseLevel == "gammascreen";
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
  const bool storyIsOver = EqualsIgnoringCase(GetSavedLevelName(), "6_01_epilog");
  if (!IsFrontEnd(level) && !storyIsOver) Preferences::SetString(kCurrentLevelKey, level);
}

std::string Globals::GetSavedLevelName() {
  const std::string level = Preferences::GetString(kCurrentLevelKey, "");
  // No build has the trailer, but the title screen must know that it has been here.
  if (level == "trailer") return level;
  return Levels::IsListed(level) && !EqualsIgnoringCase(level, SceneChanger::kLevel) ? level : "";
}
