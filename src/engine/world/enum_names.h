#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

// The names of a scoped enumeration's values 0..47, taken from the compiler so that no list repeats them.
namespace enum_names {

template <auto value>
consteval std::string_view NameOf() {
  std::string_view text = __PRETTY_FUNCTION__;  // "... [value = Door::State::Open]" or "... [value = (Door::State)7]"
  text.remove_suffix(1);
  const std::size_t last = text.find_last_of(":)");
  return text[last] == ')' ? std::string_view() : text.substr(last + 1);
}

template <class Enum, int... numbers>
consteval auto NamesOf(std::integer_sequence<int, numbers...>) {
  return std::array{NameOf<static_cast<Enum>(numbers)>()...};
}

template <class Enum>
inline constexpr auto kNames = NamesOf<Enum>(std::make_integer_sequence<int, 48>());

}  // namespace enum_names

// Empty for a value that has no name.
template <class Enum>
  requires std::is_enum_v<Enum>
std::string_view NameOf(Enum value) {
  const auto index = static_cast<std::size_t>(value);
  return index < enum_names::kNames<Enum>.size() ? enum_names::kNames<Enum>[index] : std::string_view();
}
