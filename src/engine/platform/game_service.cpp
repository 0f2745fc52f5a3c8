#include "engine/platform/game_service.h"

#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/durable_file.h"

namespace GameService {
namespace {

bool authenticated = false;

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

bool Record(std::string_view achievement) {
  DurableFile file = File();
  std::vector<std::string> achievements = ReadFrom(file);
  if (std::ranges::count(achievements, achievement) > 0) return true;
  achievements.emplace_back(achievement);
  return file.Write(fmt::format("{}\n", fmt::join(achievements, "\n")));
}

}  // namespace

void Authenticate(const Completion& completion) {
  authenticated = true;
  if (completion) completion(true);
}

bool IsAuthenticated() { return authenticated; }

void ReportProgress(std::string_view achievement, double percent, const Completion& completion) {
  const bool succeeded = authenticated && (percent < 100 || Record(achievement));
  if (completion) completion(succeeded);
}

std::vector<std::string> Achievements() {
  DurableFile file = File();
  return ReadFrom(file);
}

}  // namespace GameService
