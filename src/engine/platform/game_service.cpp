/*
 * Keeps achievements as lines of one file, which is read anew for each record or listing. What
 * could not be written waits in `unwritten`, in memory only, until the next Record merges it in.
 */
#include "engine/platform/game_service.h"

#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/durable_file.h"

namespace GameService {
namespace {

// Achievements that the file does not hold yet, because writing it failed. The next write takes them along.
std::vector<std::string> unwritten;

// One achievement a line.
DurableFile File() { return DurableFile(Application::DataFolder() + "/achievements.txt"); }

std::vector<std::string> ReadFrom(DurableFile& file) {
  std::vector<std::string> achievements;
  file.Read([&](std::string_view content) {
    for (const std::string_view line : Split(content, '\n')) achievements.emplace_back(line);
    return true;
  });
  return achievements;
}

// With A in the file and B reported, the list becomes A, B with `known` 1. If the write fails,
// everything from index 1 on, here B, goes back to `unwritten`.
bool Record(std::string_view achievement) {
  if (std::ranges::count(unwritten, achievement) == 0) unwritten.emplace_back(achievement);
  DurableFile file = File();
  std::vector<std::string> achievements = ReadFrom(file);
  const std::size_t known = achievements.size();
  const bool isKnown = std::ranges::count(achievements, achievement) > 0;
  for (std::string& pending : std::exchange(unwritten, {})) {
    if (std::ranges::count(achievements, pending) == 0) achievements.push_back(std::move(pending));
  }
  // No growth means that the file already holds everything, so nothing is written.
  if (achievements.size() == known || file.Write(fmt::format("{}\n", fmt::join(achievements, "\n")))) return true;
  unwritten.assign(achievements.begin() + static_cast<std::ptrdiff_t>(known), achievements.end());
  // An achievement that was already in the file succeeds even if writing the others failed.
  return isKnown;
}

}  // namespace

void Authenticate(const Completion& /*completion*/) {}

void ReportProgress(std::string_view achievement, double percent, const Completion& completion) {
  // Progress below 100 succeeds without being stored.
  const bool succeeded = percent < 100 || Record(achievement);
  if (completion) completion(succeeded);
}

void Forget() { unwritten.clear(); }

std::vector<std::string> Achievements() {
  DurableFile file = File();
  return ReadFrom(file);
}

}  // namespace GameService
