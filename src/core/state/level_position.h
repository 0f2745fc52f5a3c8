#pragma once

#include <string>

// What the framework knows of the loaded level from its place in levels/order.yaml.
namespace LevelPosition {

// Neither one of the screens before the story nor the loading level.
bool IsInStory();
// The levels with which the story begins and ends, as the list has them: a new game starts with the first, and the
// last is where the story stays once it is over.
std::string FirstOfStory();
std::string LastOfStory();

}  // namespace LevelPosition
