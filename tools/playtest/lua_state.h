#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <string>

#include "engine/world/codec.h"

struct lua_State;

// A Lua interpreter whose functions are written in terms of Value. It has none of the libraries that reach outside
// it (io, os, debug, native modules).
class LuaState {
 public:
  // Numbers arrive as double, and what is missing as Nothing.
  struct Arguments {
    std::vector<Value> values;

    const std::string& Text(std::size_t index) const { return At(index).As<std::string>(); }
    float Number(std::size_t index) const { return static_cast<float>(At(index).As<double>()); }
    bool Flag(std::size_t index) const { return At(index).As<bool>(); }
    Vec2 Point() const { return {Number(0), Number(1)}; }

   private:
    const Value& At(std::size_t index) const;
  };
  using Function = std::function<Value(const Arguments&)>;

  LuaState();
  LuaState(const LuaState&) = delete;
  ~LuaState();

  // Sets `driver.<name>`. What the function throws becomes a Lua error. A map or record comes out as a table, a vector
  // as {x, y, z}, an object or component as its object's name.
  template <class Callable>
  void Define(const char* name, Callable callable) {
    Add(name, [callable](const Arguments& arguments) {
      if constexpr (std::is_void_v<decltype(callable(arguments))>) {
        return callable(arguments), Value();
      } else if constexpr (std::is_same_v<decltype(callable(arguments)), Value>) {
        return callable(arguments);
      } else {
        return ToValue(callable(arguments));
      }
    });
  }
  // Throws what went wrong, with the lines of the script that led there.
  void RunFile(const std::string& path);

 private:
  void Add(const char* name, Function function);

  lua_State* lua_;
  std::list<Function> functions_;
};

// Adds an entry to a value that holds a map, or nothing yet. Of two with one name, Lua sees the later.
void Put(Value& table, std::string_view name, Value value);
// Puts every described member; an enumeration by its name.
void PutMembers(Value& table, Instance instance);
