/*
 * Joins Lua to the game's Value type. Add stores a function and sets a closure for it in the
 * `driver` table; when a script calls it, Call gathers the arguments as Values, runs the function
 * and has Pusher turn the result into Lua data. C++ exceptions become Lua errors on the way in,
 * and RunFile turns an uncaught Lua error back into an exception.
 */
#include "lua_state.h"

#include <lua.hpp>

#include "engine/world/object.h"

namespace {

// Values nested deeper come out as nil, which also ends a structure that leads back to itself. A
// record or vector uses two levels, since it is first made into a map and then pushed again.
constexpr int kDeepestTable = 5;

struct Pusher {
  lua_State* lua;
  int depth = 0;

  void Push(const Value& value) const {
    // Room for a table, a key and a value; the tables of outer levels stay on the stack during the
    // descent.
    luaL_checkstack(lua, 3, nullptr);
    depth < kDeepestTable ? std::visit(Pusher{lua, depth + 1}, value.content) : lua_pushnil(lua);
  }
  void PushFields(std::string_view letters, std::initializer_list<float> numbers) const {
    Value table;
    for (std::size_t i = 0; i < letters.size(); ++i) Put(table, letters.substr(i, 1), {numbers.begin()[i]});
    Push(table);
  }

  void operator()(Value::Nothing) const { lua_pushnil(lua); }
  // bool is an integral type too, but a plain overload wins over the template, so true does not
  // arrive as 1.
  void operator()(bool flag) const { lua_pushboolean(lua, flag); }
  void operator()(std::integral auto number) const { lua_pushinteger(lua, number); }
  void operator()(std::floating_point auto number) const { lua_pushnumber(lua, number); }
  void operator()(const std::string& text) const { lua_pushlstring(lua, text.data(), text.size()); }
  void operator()(const Bytes& bytes) const { (*this)(std::string(bytes.begin(), bytes.end())); }
  void operator()(Vec2 v) const { PushFields("xy", {v.x, v.y}); }
  void operator()(Vec3 v) const { PushFields("xyz", {v.x, v.y, v.z}); }
  void operator()(Color c) const { PushFields("rgba", {c.r, c.g, c.b, c.a}); }
  void operator()(Ref<Object> object) const { object ? (*this)(object->name) : lua_pushnil(lua); }
  void operator()(Ref<Component> component) const { (*this)(component ? component->object : Ref<Object>()); }
  void operator()(const Value::Record& record) const {
    Value table;
    PutMembers(table, Instance::Of(record));
    Push(table);
  }
  void operator()(const Value::List& list) const {
    lua_newtable(lua);
    for (lua_Integer index = 1; const Value& item : list) {
      Push(item);
      lua_rawseti(lua, -2, index++);
    }
  }
  void operator()(const Value::Map& map) const {
    lua_newtable(lua);
    for (std::size_t i = 0; i < map.keys.size(); ++i) {
      // Keys do not go through Push, so the depth limit cannot make one nil, which Lua refuses as
      // a key.
      std::visit(*this, map.keys[i].content);
      Push(map.values[i]);
      lua_rawset(lua, -3);
    }
  }
};

// Nil, tables and functions all become Nothing, which Arguments::At then reports as an argument
// not given.
Value ArgumentAt(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
      return {lua_toboolean(lua, index) != 0};
    case LUA_TNUMBER:
      return {lua_tonumber(lua, index)};
    case LUA_TSTRING:
      return {std::string(lua_tostring(lua, index))};
    default:
      return {};
  }
}

// Lua's errors jump, so none may be raised while anything with a destructor is alive.
int Call(lua_State* lua) {
  // The message is copied to Lua's stack while the exception still exists. lua_error jumps away
  // and never returns, so it waits until the arguments and the exception are gone.
  try {
    LuaState::Arguments arguments;
    for (int i = 1; i <= lua_gettop(lua); ++i) arguments.values.push_back(ArgumentAt(lua, i));
    Pusher{lua}.Push((*static_cast<LuaState::Function*>(lua_touserdata(lua, lua_upvalueindex(1))))(arguments));
    return 1;
  } catch (const std::exception& failure) {
    lua_pushstring(lua, failure.what());
  }
  return lua_error(lua);
}

// Keeps the script's own lines of the stack, and leaves out the prelude's.
int AddScriptLines(lua_State* lua) {
  std::string text = luaL_tolstring(lua, 1, nullptr);
  lua_Debug frame;
  // Level 0 is this handler itself. C functions have a current line of -1 and are passed over. Lua
  // marks a source that is a file with a leading @, which the + 1 drops.
  for (int level = 1; lua_getstack(lua, level, &frame) && lua_getinfo(lua, "Sl", &frame); ++level) {
    if (frame.currentline > 0 && !std::string_view(frame.source).ends_with("prelude.lua")) {
      text += fmt::format("\n  at {}:{}", frame.source + 1, frame.currentline);
    }
  }
  lua_pushstring(lua, text.c_str());
  return 1;
}

// A script acts only as a player can, so it gets no files, no processes and no way round the driver: no io, os or
// debug, and no native modules. What it needs of the world outside the game is in the driver's own words.
void OpenPlayersLibraries(lua_State* lua) {
  static constexpr luaL_Reg kLibraries[] = {
      {LUA_GNAME, luaopen_base},       {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
      {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
      {LUA_UTF8LIBNAME, luaopen_utf8},
  };
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(lua, library.name, library.func, 1);
    lua_pop(lua, 1);
  }
  lua_getglobal(lua, LUA_LOADLIBNAME);
  lua_pushnil(lua);
  lua_setfield(lua, -2, "loadlib");
  lua_pushliteral(lua, "");
  lua_setfield(lua, -2, "cpath");
  // Of the searchers, those of loaded modules and of Lua files stay; the two of native ones go.
  lua_getfield(lua, -1, "searchers");
  // From the end backwards, so that the list never has a hole in it.
  for (const int native : {4, 3}) {
    lua_pushnil(lua);
    lua_rawseti(lua, -2, native);
  }
  lua_pop(lua, 2);
}

}  // namespace

// Counts from 0, so At(0) is the script's first argument.
const Value& LuaState::Arguments::At(std::size_t index) const {
  if (index >= values.size() || values[index].IsNothing()) throw std::invalid_argument("an argument is missing");
  return values[index];
}

LuaState::LuaState() : lua_(luaL_newstate()) {
  OpenPlayersLibraries(lua_);
  lua_newtable(lua_);
  lua_setglobal(lua_, "driver");
}

// functions_ is destroyed only after this body, so the addresses held by closures stay valid while
// Lua closes.
LuaState::~LuaState() { lua_close(lua_); }

// Lua keeps the bare address of the function, so functions_ has to be a list: a vector would move
// its elements as it grows.
void LuaState::Add(const char* name, Function function) {
  lua_getglobal(lua_, "driver");
  lua_pushlightuserdata(lua_, &functions_.emplace_back(std::move(function)));
  lua_pushcclosure(lua_, Call, 1);
  lua_setfield(lua_, -2, name);
  lua_pop(lua_, 1);
}

void LuaState::RunFile(const std::string& path) {
  // The handler lies beneath the loaded chunk, hence the -2. An error in loading does not pass
  // through it and carries no script lines.
  lua_pushcfunction(lua_, AddScriptLines);
  if (luaL_loadfile(lua_, path.c_str()) != LUA_OK || lua_pcall(lua_, 0, 0, -2) != LUA_OK) {
    throw std::runtime_error(lua_tostring(lua_, -1));
  }
  lua_pop(lua_, 1);
}

// Nothing turns into a map at the first Put, so a table that got no entry reaches Lua as nil, not
// as an empty table.
void Put(Value& table, std::string_view name, Value value) {
  if (table.IsNothing()) table.content = Value::Map();
  auto& map = std::get<Value::Map>(table.content);
  map.keys.push_back({std::string(name)});
  map.values.push_back(std::move(value));
}

void PutMembers(Value& table, Instance instance) {
  for (const Member* member : instance.type->AllMembers()) {
    Value value = member->Get(instance);
    if (member->type->kind == Type::Kind::Enum && !value.IsNothing()) {
      value = {std::string(member->type->EnumeratorName(value.As<int>()))};
    }
    Put(table, member->name, std::move(value));
  }
}
