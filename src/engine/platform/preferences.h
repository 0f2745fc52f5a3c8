#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Named integers, floats and strings that outlast the run, in a file of the data folder that is read on first use.
// A key that is absent, or holds another kind of value, reads as the fallback.
namespace Preferences {

using Setting = std::variant<int, float, std::string>;

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
std::optional<Setting> Find(std::string_view key);
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the file if anything has changed. A failure is logged, and the next flush tries again.
void Flush();
// Drops what is in memory, so that the next use reads the file of the data folder as it is then.
void Forget();

}  // namespace Preferences
