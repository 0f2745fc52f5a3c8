#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/world/enum_names.h"

// The base of states that carry more than a number. Two are equal when their numbers are.
class AExtendedEnum {
 public:
  AExtendedEnum() = default;
  AExtendedEnum(int number, std::string text) : value(number), name(std::move(text)) {}

  bool operator==(const AExtendedEnum& other) const { return value == other.value; }
  explicit operator int() const { return value; }
  const std::string& ToString() const { return name; }

  int value = 0;
  std::string name;
};

namespace EnumUtil {

// In ascending order.
template <class Enum>
std::vector<Enum> GetValues() {
  std::vector<Enum> values;
  for (std::size_t number = 0; number < enum_names::kNames<Enum>.size(); ++number) {
    if (!enum_names::kNames<Enum>[number].empty()) values.push_back(static_cast<Enum>(number));
  }
  return values;
}

}  // namespace EnumUtil
