#pragma once

#include <string_view>

class Job;

bool IsSoundTable(std::string_view source);
// Checks a sound table and spells out its short forms (docs/assets.md), so that the game reads only the long one.
void BakeSoundTable(Job& job);
