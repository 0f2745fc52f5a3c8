#pragma once

// What the framework knows of the loaded level from its place in levels/order.yaml.
namespace LevelPosition {

// Neither one of the screens before the story nor the loading level.
bool IsInStory();
// The sewers' labyrinth, or the earthworm's cave.
bool IsUnderWater();

}  // namespace LevelPosition
