#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A broken source. The text reads "file:line: reason".
class BakeError : public std::runtime_error {
 public:
  BakeError(std::string_view file, int line, std::string_view reason);
};

// The folders in which a source is looked for, in order. The first is the one being baked.
struct SourceFolders {
  std::vector<std::string> folders;

  std::optional<std::string> Locate(const std::string& path) const;
  std::optional<std::string> Read(const std::string& path) const;
};

// The baking of one source file. Paths count from the top of the sources or of the baked data. It is done again when
// anything that it has read changes. Several threads may use it at once.
class Job {
 public:
  Job(const SourceFolders& sources, std::string sourcePath, std::string outputFolder);

  // "levels/dayroom/sounds.score"
  const std::string source;
  // "levels/dayroom/sounds"
  std::string Stem() const;

  // Find gives nothing where Read fails.
  std::optional<std::string> Find(const std::string& path);
  std::string Read(const std::string& path);
  void Write(const std::string& path, std::string_view bytes);
  // Keeps what an earlier bake wrote there, provided that it ends with `mark`, and tells whether it did.
  bool KeepIfEndsWith(const std::string& path, std::string_view mark);

  [[noreturn]] void Fail(int line, std::string_view reason) const { Fail(source, line, reason); }
  [[noreturn]] void Fail(const std::string& path, int line, std::string_view reason) const;

  const std::map<std::string, std::size_t>& Inputs() const { return inputs_; }
  const std::vector<std::string>& Outputs() const { return outputs_; }

 private:
  const SourceFolders& sources_;
  const std::string outputFolder_;
  std::mutex mutex_;
  std::map<std::string, std::size_t> inputs_;
  std::vector<std::string> outputs_;
};

std::size_t HashOf(const std::optional<std::string>& content);
// The line, from 1, on which the character at `offset` stands.
int LineAt(std::string_view text, std::ptrdiff_t offset);

// Runs step(0) .. step(count - 1) on whatever cores are idle; it may be nested. Passes on the first exception.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& step);
