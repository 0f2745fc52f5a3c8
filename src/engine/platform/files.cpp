/*
 * Reads whole files, lists folders and finds the program's own folder, with a missing file or
 * folder giving an empty result.
 */
#include "engine/platform/files.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace Files {

std::optional<std::string> Read(const std::string& path) {
  std::error_code problem;
  const std::uintmax_t size = fs::file_size(path, problem);
  // The size is asked first, so a missing file or a folder ends here.
  if (problem) return std::nullopt;
  std::string content(size, '\0');
  std::ifstream file(path, std::ios::binary);
  // Reading fewer bytes than the size counts as a failure, so no partial content is returned.
  if (!file.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return content;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::vector<std::string> ListBelow(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code ignored;
  // With the error code given, a folder that cannot be opened yields an empty list.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder));
  }
  std::ranges::sort(paths);
  return paths;
}

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace Files
