#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Files {

// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
// The paths of all files below a folder, relative to it and sorted.
std::vector<std::string> ListBelow(const std::string& folder);
// Where the running program lies; the baked data is beside it.
std::string ProgramFolder();

}  // namespace Files
