/*
 * Holds the data folder and the pause state for the whole program, working out the folder and
 * making it on first use.
 */
#include "engine/platform/application.h"

#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/log.h"
#include "engine/platform/preferences.h"
#include "engine/world/world.h"

namespace {

std::string dataFolder;
bool isPaused = false;

std::filesystem::path UsersDataHome() {
  const char* configured = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over. With HOME=/h and no absolute XDG_DATA_HOME the result is
  // /h/.local/share.
  if (configured && configured[0] == '/') return configured;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share";
}

}  // namespace

const std::string& Application::DataFolder() {
  if (dataFolder.empty()) SetDataFolder(UsersDataHome() / "glimkin");
  return dataFolder;
}

void Application::SetDataFolder(std::string folder) {
  dataFolder = std::move(folder);
  std::error_code problem;
  std::filesystem::create_directories(dataFolder, problem);
  if (problem) Log::Error("Nothing can be saved in {}: {}", dataFolder, problem.message());
}

bool Application::IsPaused() { return isPaused; }

void Application::SetPaused(bool paused) {
  // The exchange stores the new state and compares the old one, so a repeated call tells nobody.
  if (paused == std::exchange(isPaused, paused)) return;
  // The components hear of the pause before the flush, so preferences they set in answer to it are
  // written too.
  World::NotifyPause(paused);
  if (paused) Preferences::Flush();
}

void Application::GiveBackFreedMemory() {
#if defined(__GLIBC__)
  // The allocator keeps what is freed for later, and a level's freed memory would lie among the next one's.
  malloc_trim(0);
#endif
}
