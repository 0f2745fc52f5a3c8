#pragma once

#include <functional>
#include <string>
#include <string_view>

// A file of the player's that must never be lost. Whenever the program dies or the disk fails, the next start finds
// the whole old content or the whole new one; and content that was not understood is never written over.
class DurableFile {
 public:
  enum class Outcome { Missing, Read, Damaged };

  explicit DurableFile(std::string path) : path_(std::move(path)) {}

  // A file that cannot be read, or whose content `parse` refuses, is set aside as "<name>.damaged-<number>".
  Outcome Read(const std::function<bool(std::string_view content)>& parse);
  // Logs a failure.
  [[nodiscard]] bool Write(std::string_view content);

  // For tests: asked before each operation that changes the disk. To answer false makes that operation fail.
  static inline std::function<bool()> beforeOperation;

 private:
  bool SetAside();

  std::string path_;
  bool holdsDamage_ = false;
};
