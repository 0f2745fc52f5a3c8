#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
// Leaves out empty pieces. The results point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
