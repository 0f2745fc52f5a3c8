/*
 * Tells from places in the level list whether the loaded level belongs to the story, and which
 * levels begin and end it. The constants hold for places without Globals::GetLevelOffset(), so it
 * is taken off the current position and added before the list is asked.
 */
#include "core/state/level_position.h"

#include "core/state/globals.h"
#include "engine/world/levels.h"

namespace {

constexpr int kTitleScreen = 2;
constexpr int kLoadingLevel = 23;

int Present() { return Levels::Position() - Globals::GetLevelOffset(); }

}  // namespace

bool LevelPosition::IsInStory() { return Present() > kTitleScreen && Present() < kLoadingLevel; }

std::string LevelPosition::FirstOfStory() {
  // Tries 3 to 22 and passes over places without a name.
  for (int position = kTitleScreen + 1; position < kLoadingLevel; ++position) {
    if (std::string level = Levels::At(position + Globals::GetLevelOffset()); !level.empty()) return level;
  }
  return "";
}

std::string LevelPosition::LastOfStory() {
  for (int position = kLoadingLevel - 1; position > kTitleScreen; --position) {
    if (std::string level = Levels::At(position + Globals::GetLevelOffset()); !level.empty()) return level;
  }
  return "";
}
