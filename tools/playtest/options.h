#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The command line; docs/playtest.md explains it. Paths are absolute.
struct Options {
  std::filesystem::path script, home, shots;
  std::string sheet;
  std::uint64_t seed = 1;
  int width = 1280, height = 720;
  std::chrono::local_seconds clock;
  bool overlay = false, window = false, resume = false, stats = false;

  // How the driver tells a process of its own what to play: one `launch` block, or the legs after so many.
  int launch = 0;
  int skippedLegs = 0;

  // Throws with the usage when the words are wrong.
  static Options Parse(const std::vector<std::string>& words);
  // The command line of another process that plays the same script in the same conditions.
  std::vector<std::string> ForAnotherProcess(const std::filesystem::path& itsHome) const;

 private:
  std::string clockText_ = "2026-01-31 20:15";
};
