#pragma once

#include <string>
#include <string_view>

// GUIDs as text: lower-case hexadecimal digits in groups of 8-4-4-4-12.
namespace Guid {

// The same in every run and on every machine.
std::string FromName(std::string_view name);
// One that no run has had before. It takes nothing from the game's random numbers.
std::string New();
bool IsWellFormed(std::string_view text);

}  // namespace Guid
