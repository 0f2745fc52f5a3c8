#include "outside.h"

#include <cstdlib>
#include <fstream>

#include "engine/platform/files.h"
#include "lua_state.h"

namespace fs = std::filesystem;

namespace {

using Arguments = const LuaState::Arguments&;

// The game reads nothing in this folder of its home.
constexpr char kNotesFolder[] = "playtest-notes";

// A file of that folder, named without any way out of it.
fs::path FileIn(const fs::path& folder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    throw std::invalid_argument(fmt::format("'{}' is no plain file name", name));
  }
  return folder / name;
}

std::string TextOf(const Value& value) {
  if (const auto* number = std::get_if<double>(&value.content)) return fmt::format("{}", *number);
  return value.As<std::string>();
}

// Megabytes, from the kernel's account of this process.
Value Memory() {
  Value table;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const auto megabytes = [&] { return Value{std::strtol(line.c_str() + 6, nullptr, 10) / 1024}; };
    if (line.starts_with("VmRSS:")) Put(table, "resident", megabytes());
    if (line.starts_with("VmHWM:")) Put(table, "peak", megabytes());
  }
  return table;
}

}  // namespace

void DefineOutside(LuaState& lua, const Options& options) {
  const fs::path home = options.home;
  lua.Define("environment", [](Arguments a) {
    const char* value = std::getenv(a.Text(0).c_str());
    return value ? Value{std::string(value)} : Value();
  });
  lua.Define("remove_file", [home](Arguments a) { return fs::remove(FileIn(home, a.Text(0))); });
  // An empty file, as a developer leaves to turn something on. It never takes the place of another.
  lua.Define("make_marker", [home](Arguments a) {
    const fs::path marker = FileIn(home, a.Text(0));
    if (fs::exists(marker)) throw std::runtime_error(fmt::format("{} is there already", marker.string()));
    if (!std::ofstream(marker)) throw std::runtime_error(fmt::format("{} cannot be made", marker.string()));
  });
  lua.Define("note", [home](Arguments a) {
    const fs::path folder = home / kNotesFolder;
    fs::create_directories(folder);
    std::ofstream(FileIn(folder, a.Text(0))) << TextOf(a.values.at(1));
  });
  lua.Define("noted", [home](Arguments a) {
    const std::optional<std::string> text = Files::Read(FileIn(home / kNotesFolder, a.Text(0)));
    return text ? Value{*text} : Value();
  });
  lua.Define("memory", [](Arguments) { return Memory(); });
}
