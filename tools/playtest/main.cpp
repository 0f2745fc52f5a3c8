/*
 * Runs one script against the game, or draws a sheet, and ends the process with status 0 or 1.
 * Play builds the game and the Lua state, defines the driver's functions, then runs the prelude
 * and the script in that same state. Whatever the outcome, the process leaves through Die once the
 * scratch folder exists.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/platform/files.h"
#include "game_functions.h"
#include "game_run.h"
#include "lua_state.h"
#include "options.h"
#include "other_processes.h"
#include "outside.h"
#include "sheet.h"

namespace fs = std::filesystem;

namespace {

using Arguments = const LuaState::Arguments&;

void DefineRunning(LuaState& lua, const Options& options, GameRun& game, Resumer& resumer) {
  lua.Define("script", [&](Arguments) { return options.script.string(); });
  lua.Define("seed", [&](Arguments) { return static_cast<std::int64_t>(options.seed); });
  lua.Define("launch_number", [&](Arguments) { return options.launch; });
  lua.Define("skipped_legs", [&](Arguments) { return options.skippedLegs; });
  lua.Define("is_launched", [&](Arguments) { return game.IsLaunched(); });
  lua.Define("launch", [&](Arguments a) { game.Launch(a.Text(0)); });
  lua.Define("step", [&](Arguments) { game.Step(); });
  lua.Define("shot", [&](Arguments a) { game.Shot(a.Text(0)); });
  lua.Define("allow_error", [&](Arguments a) { game.AllowError(a.Text(0)); });
  lua.Define("expect_error", [&](Arguments a) { game.ExpectError(a.Text(0)); });
  lua.Define("claim_checkpoint",
             [&](Arguments a) { return resumer.ClaimCheckpoint(a.Text(0), static_cast<int>(a.Number(1))); });
  // Passes this run's own home on, so both processes use the same data folder. Shots are added by
  // hand, as ForAnotherProcess leaves them out.
  lua.Define("run_launch", [&](Arguments a) {
    std::vector<std::string> words = options.ForAnotherProcess(options.home);
    words.insert(words.end(), {"--launch", fmt::format("{}", a.Number(0))});
    if (!options.shots.empty()) words.insert(words.end(), {"--shots", options.shots});
    return RunDriver(words);
  });
}

// The run ends as a killed process does: nothing is flushed for it.
[[noreturn]] void Die(int status, const fs::path& scratch) {
  // _Exit runs no destructors and flushes no streams, so the scratch folder and the printed text
  // are seen to first. A home given with --home lies elsewhere and stays.
  fs::remove_all(scratch);
  std::fflush(nullptr);
  std::_Exit(status);
}

[[noreturn]] void Play(const Options& options, const fs::path& scratch) {
  GameRun game(options);
  Resumer resumer(options, scratch);
  LuaState lua;
  // Options::Parse has already made the script's path and those of --home and --shots absolute, so
  // changing the working folder does not alter what they mean.
  try {
    // The marker files are looked for in the working folder.
    fs::current_path(options.home);
    if (options.sheet.empty()) {
      DefineRunning(lua, options, game, resumer);
      // Ends the process from within the script, so the recording and resuming at the end of Play
      // are not reached. If Finish throws, the run fails instead.
      lua.Define("finish", [&](Arguments) {
        game.Finish();
        Die(0, scratch);
      });
      DefineInput(lua);
      DefineQuestions(lua);
      DefineOutside(lua, options);
      lua.RunFile(Files::ProgramFolder() + "/prelude.lua");
      lua.RunFile(options.script);
    } else {
      DrawSheet(options.sheet, options.shots);
    }
    game.Finish();
  } catch (const std::exception& failure) {
    fmt::print("FAILED: {}\n", failure.what());
    if (game.IsLaunched()) {
      fmt::print("{}", game.Describe());
      game.Shot("failure");
    }
    Die(1, scratch);
  }
  if (options.skippedLegs > 0) resumer.RecordEnding();
  if (options.resume) resumer.PlayOnFromEachCheckpoint();
  Die(0, scratch);
}

}  // namespace

int main(int count, char** words) {
  // mkdtemp replaces the six X in place, so the string must be writable. If it fails, there is no
  // folder to remove yet.
  std::string scratch = fs::temp_directory_path() / "glimkin-playtest-XXXXXX";
  if (!mkdtemp(scratch.data())) return 1;
  try {
    Options options = Options::Parse({words + 1, words + count});
    if (options.home.empty()) options.home = fs::path(scratch) / "home";
    Play(options, scratch);
  } catch (const std::exception& failure) {
    fmt::print("FAILED: {}\n", failure.what());
    Die(1, scratch);
  }
}
