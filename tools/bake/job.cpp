/*
 * Finds sources, records what a bake reads and writes, and spreads work over idle cores. A Job
 * reads through SourceFolders, where the first folder that has a file wins, and notes a hash of
 * what it asked for and the path of what it wrote or kept. Its mutex guards these two records and
 * not the file work. Inputs and Outputs hand them out without the lock, so they are to be read
 * when no thread adds to them. Nested calls of ParallelFor draw on the same count of idle cores,
 * so nesting does not multiply the threads.
 */
#include "job.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// One core counts as taken from the start, for the thread that begins. If the number of cores is
// unknown and given as 0, this starts at -1 and TakeCore refuses.
std::atomic<int> idleCores = static_cast<int>(std::thread::hardware_concurrency()) - 1;

bool TakeCore() {
  // Takes first and looks afterwards, so that two threads cannot both get the last core.
  if (idleCores-- > 0) return true;
  ++idleCores;
  return false;
}

}  // namespace

BakeError::BakeError(std::string_view file, int line, std::string_view reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, reason)) {}

std::optional<std::string> SourceFolders::Locate(const std::string& path) const {
  for (const std::string& folder : folders) {
    if (const fs::path file = fs::path(folder) / path; fs::is_regular_file(file)) return file.string();
  }
  return std::nullopt;
}

std::optional<std::string> SourceFolders::Read(const std::string& path) const {
  const std::optional<std::string> file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream stream(*file, std::ios::binary);
  if (!stream) throw BakeError(*file, 1, "cannot be read");
  std::ostringstream text;
  text << stream.rdbuf();
  return std::move(text).str();
}

Job::Job(const SourceFolders& sources, std::string sourcePath, std::string outputFolder)
    : source(std::move(sourcePath)), sources_(sources), outputFolder_(std::move(outputFolder)) {}

std::string Job::Stem() const { return fs::path(source).replace_extension().string(); }

std::optional<std::string> Job::Find(const std::string& path) {
  std::optional<std::string> content = sources_.Read(path);
  const std::scoped_lock lock(mutex_);
  // A missing file is noted too, with hash 0, so that its appearance later counts as a change.
  inputs_[path] = HashOf(content);
  return content;
}

std::string Job::Read(const std::string& path) {
  std::optional<std::string> content = Find(path);
  if (!content) Fail(1, fmt::format("there is no '{}'", path));
  return *std::move(content);
}

void Job::Write(const std::string& path, std::string_view bytes) {
  const fs::path file = fs::path(outputFolder_) / path;
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  // Closing flushes what is still buffered, so a write that fails this late still shows in the
  // check below.
  stream.close();
  if (!stream) Fail(1, fmt::format("cannot write '{}'", file.string()));
  const std::scoped_lock lock(mutex_);
  outputs_.push_back(path);
}

bool Job::KeepIfEndsWith(const std::string& path, std::string_view mark) {
  std::ifstream stream(fs::path(outputFolder_) / path, std::ios::binary);
  std::string end(mark.size(), '\0');
  // Seeking fails when the file is missing or shorter than the mark, and the read then fails with
  // it.
  if (!stream.seekg(-std::ssize(mark), std::ios::end).read(end.data(), std::ssize(end)) || end != mark) return false;
  const std::scoped_lock lock(mutex_);
  outputs_.push_back(path);
  return true;
}

void Job::Fail(const std::string& path, int line, std::string_view reason) const {
  throw BakeError(sources_.Locate(path).value_or(path), line, reason);
}

std::size_t HashOf(const std::optional<std::string>& content) {
  return content ? std::hash<std::string>()(*content) : 0;
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
  return 1 + static_cast<int>(std::ranges::count(text.substr(0, std::max<std::ptrdiff_t>(offset, 0)), '\n'));
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& step) {
  std::atomic<std::size_t> next = 0;
  std::vector<std::exception_ptr> failures(count);
  const auto runNext = [&] {
    const std::size_t index = next++;
    if (index >= count) return false;
    try {
      step(index);
    } catch (...) {
      // Each index has its own slot, so no lock is needed, and the exception passed on is that of
      // the lowest index, not the earliest in time.
      failures[index] = std::current_exception();
    }
    return true;
  };

  std::vector<std::jthread> workers;
  do {
    // Asked again before each step of this thread, so cores that fall idle later still join in.
    // One step is left for this thread itself.
    while (next + 1 < count && workers.size() + 1 < count && TakeCore()) {
      workers.emplace_back([&] {
        while (runNext()) continue;
        ++idleCores;
      });
    }
  } while (runNext());

  // While this thread waits, its core is free for what the workers nest.
  ++idleCores;
  // Joins the workers. They refer to the locals above, and the failures are complete only after
  // this.
  workers.clear();
  --idleCores;
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}
