#include "core/state/level_position.h"

#include "core/state/globals.h"
#include "engine/world/levels.h"

namespace {

constexpr int kTitleScreen = 2;
constexpr int kSewersLabyrinth = 14;
constexpr int kEarthworm = 15;
constexpr int kLoadingLevel = 23;

int Present() { return Levels::Position() - Globals::GetLevelOffset(); }

}  // namespace

bool LevelPosition::IsInStory() { return Present() > kTitleScreen && Present() < kLoadingLevel; }

bool LevelPosition::IsUnderWater() { return Present() == kSewersLabyrinth || Present() == kEarthworm; }
