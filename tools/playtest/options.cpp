/*
 * Turns the command line into Options, and Options back into words for a further process. Parse
 * checks that what was given makes a complete run and throws the usage text if not; the clock is
 * kept as text too, so it can be passed on unchanged.
 */
#include "options.h"

#include <cstdio>

namespace {

[[noreturn]] void ThrowUsage() {
  throw std::invalid_argument(
      "usage: playtest SCRIPT.lua [--home DIR] [--seed N] [--size 1280x720] [--clock \"2026-01-31 23:59\"]\n"
      "                           [--shots DIR] [--overlay] [--window] [--resume] [--stats]\n"
      "       playtest --sheet RIG --shots DIR");
}

std::chrono::local_seconds ParseClock(const std::string& text) {
  using namespace std::chrono;
  int y = 0, m = 0, d = 0, hour = 0, minute = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &m, &d, &hour, &minute) != 5) ThrowUsage();
  // Local time with no zone: 23:59 is 86340 seconds after that day's midnight.
  return local_days(year(y) / m / d) + hours(hour) + minutes(minute);
}

}  // namespace

Options Options::Parse(const std::vector<std::string>& words) {
  Options options;
  for (auto word = words.begin(); word != words.end(); ++word) {
    // Moves the loop's own iterator on to the value, so the loop does not read it again as an
    // option. With `--seed 7` it steps from `--seed` to `7` and returns that; at the end of the
    // words it throws the usage.
    const auto value = [&] {
      if (++word == words.end()) ThrowUsage();
      return *word;
    };
    if (*word == "--home")
      options.home = std::filesystem::absolute(value());
    else if (*word == "--shots")
      options.shots = std::filesystem::absolute(value());
    else if (*word == "--sheet")
      options.sheet = value();
    else if (*word == "--seed")
      options.seed = std::stoull(value());
    else if (*word == "--clock")
      options.clockText_ = value();
    else if (*word == "--launch")
      options.launch = std::stoi(value());
    else if (*word == "--skip-legs")
      options.skippedLegs = std::stoi(value());
    else if (*word == "--overlay")
      options.overlay = true;
    else if (*word == "--window")
      options.window = true;
    else if (*word == "--resume")
      options.resume = true;
    else if (*word == "--stats")
      options.stats = true;
    else if (*word == "--size") {
      if (std::sscanf(value().c_str(), "%dx%d", &options.width, &options.height) != 2) ThrowUsage();
    } else if (word->starts_with("--") || !options.script.empty())
      ThrowUsage();
    else
      options.script = std::filesystem::absolute(*word);
  }
  // A script run needs its script; a sheet needs a folder to go to.
  if (options.sheet.empty() ? options.script.empty() : options.shots.empty()) ThrowUsage();
  if (options.width < 1 || options.height < 1) ThrowUsage();
  // Parsed after the loop, so the default text goes through the same check as a given one.
  options.clock = ParseClock(options.clockText_);
  return options;
}

// Repeats what makes the run the same: script, seed, clock and size. Launch number, skipped legs,
// shots and --resume are left out, and a caller adds those it wants. The home is a parameter, so
// the other process can share this one or have its own.
std::vector<std::string> Options::ForAnotherProcess(const std::filesystem::path& itsHome) const {
  std::vector<std::string> words{script,
                                 "--home",
                                 itsHome,
                                 "--seed",
                                 std::to_string(seed),
                                 "--clock",
                                 clockText_,
                                 "--size",
                                 fmt::format("{}x{}", width, height)};
  if (overlay) words.emplace_back("--overlay");
  if (stats) words.emplace_back("--stats");
  if (window) words.emplace_back("--window");
  return words;
}
