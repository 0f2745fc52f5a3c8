#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A file of the player's that must never be lost. Whenever the program dies or the disk fails, the next start finds
// the whole old content or the whole new one; and content that was not understood is never written over.
class DurableFile {
 public:
  // Recovered: the file itself was damaged, and the content that it replaced last was read instead.
  enum class Outcome { Missing, Read, Damaged, Recovered };
  enum class Keeping { OnlyTheFile, TheLastGoodToo };

  explicit DurableFile(std::string path, Keeping keeping = Keeping::OnlyTheFile)
      : path_(std::move(path)), keepsLastGood_(keeping == Keeping::TheLastGoodToo) {}

  // A file that cannot be read, or whose content `parse` refuses, is set aside as "<name>.damaged-<number>".
  Outcome Read(const std::function<bool(std::string_view content)>& parse);
  // Logs a failure. A file that keeps the last good one first writes the content that it read or wrote last to
  // "<name>.last-good", in the same way.
  [[nodiscard]] bool Write(std::string_view content);

  // For tests: asked before each operation that changes the disk. To answer false makes that operation fail.
  static inline std::function<bool()> beforeOperation;

 private:
  // Reads one of the two files, setting it aside when it is damaged.
  bool ReadFrom(const std::string& path, const std::function<bool(std::string_view content)>& parse, bool& damage);
  bool KeepLastGood();
  std::string LastGood() const { return path_ + ".last-good"; }
  static bool SetAside(const std::string& path);

  std::string path_;
  bool keepsLastGood_;
  // What was last read or written whole, when the last good one is kept.
  std::optional<std::string> good_;
  // What cannot be read must be moved out of the way before anything is written over it.
  bool holdsDamage_ = false;
  bool lastGoodHoldsDamage_ = false;
};
