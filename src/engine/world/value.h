#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/world/ref.h"

class Component;
class Object;
struct Type;

using Bytes = std::vector<std::uint8_t>;

// The content of a described member, in the one form that level data, checkpoints and playtests all deal in.
// An enumeration is its number and an asset its path. Nothing stands for an empty reference, pointer or optional.
struct Value {
  struct Nothing {};
  using List = std::vector<Value>;
  struct Map {
    List keys, values;
  };
  // An instance of a described plain class. One that was held by std::shared_ptr keeps its identity; any other is a
  // copy.
  struct Record {
    const Type* type;
    std::shared_ptr<void> instance;
  };

  std::variant<Nothing, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes, Vec2, Vec3, Color, List,
               Map, Record, Ref<Object>, Ref<Component>>
      content;

  bool IsNothing() const { return content.index() == 0; }
  // Throws when it holds something else.
  template <class T>
  const T& As() const {
    if (const T* held = std::get_if<T>(&content)) return *held;
    ThrowWrongType();
  }
  [[noreturn]] static void ThrowWrongType();
};
