/*
 * Checks that a route ends the same when it is resumed from its checkpoints. Checkpoint events
 * fill a list, the route's legs claim entries in it, and afterwards a child process plays on from
 * each claimed copy of the home folder. The child leaves its ending in a file in that copy, and
 * the parent compares it with its own.
 */
#include "other_processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/files.h"
#include "engine/platform/game_service.h"
#include "engine/world/levels.h"
#include "save/level_serializer.h"

namespace {

constexpr char kEndingFile[] = "ending.txt";

// Sorted, so two runs that earned the same achievements in another order compare equal.
std::string Ending() {
  std::vector<std::string> achievements = GameService::Achievements();
  std::ranges::sort(achievements);
  return fmt::format("in {} with the achievements [{}]", Levels::Name(), fmt::join(achievements, ", "));
}

}  // namespace

bool RunDriver(std::vector<std::string> words) {
  words.insert(words.begin(), Files::ProgramFolder() + "/playtest");
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // Text still in the buffers goes out ahead of what the child prints.
  std::fflush(nullptr);
  pid_t child = 0;
  int status = 0;
  return posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 &&
         waitpid(child, &status, 0) == child && status == 0;
}

Resumer::Resumer(const Options& options, std::filesystem::path scratch)
    : options_(options), scratch_(std::move(scratch)) {
  LevelSerializer::onCheckpointWritten.Add([this](const SaveEntry& entry) {
    // Numbered folders keep two checkpoints of one name apart.
    written_.push_back({entry.Name, scratch_ / std::to_string(written_.size())});
    if (options_.resume) std::filesystem::copy(options_.home, written_.back().home);
  });
}

bool Resumer::ClaimCheckpoint(const std::string& name, int leg) {
  const auto newest =
      std::find_if(written_.rbegin(), written_.rend(), [&](const Checkpoint& each) { return each.name == name; });
  // Leg 0 marks an unclaimed entry, so claims need numbers from 1. An older entry of the same name
  // is not tried.
  if (newest == written_.rend() || newest->leg != 0) return false;
  newest->leg = leg;
  return true;
}

void Resumer::RecordEnding() const { std::ofstream(options_.home / kEndingFile) << Ending(); }

void Resumer::PlayOnFromEachCheckpoint() const {
  for (const Checkpoint& checkpoint : written_) {
    if (checkpoint.leg == 0) continue;
    std::vector<std::string> words = options_.ForAnotherProcess(checkpoint.home);
    words.insert(words.end(), {"--skip-legs", std::to_string(checkpoint.leg)});
    if (!options_.shots.empty()) words.insert(words.end(), {"--shots", options_.shots / ("from_" + checkpoint.name)});
    if (!RunDriver(words))
      throw std::runtime_error(fmt::format("the run that resumed from '{}' failed, as told above", checkpoint.name));
    // A file that cannot be read becomes an empty text, which never matches, as an ending starts
    // with "in ".
    const std::string ending = Files::Read(checkpoint.home / kEndingFile).value_or("");
    if (ending != Ending()) {
      throw std::runtime_error(
          fmt::format("resumed from '{}' the game ends {}, not {}", checkpoint.name, ending, Ending()));
    }
  }
}
