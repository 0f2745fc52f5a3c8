/*
 * Replaces a file's content by way of a temporary file and a rename, and moves content that cannot
 * be read out of the way. Read hands the content to the caller's `parse` and falls back on the
 * last good copy if one is kept. It also leaves behind what Write needs: the good content to copy,
 * and whether a damaged file still stands in its place. The disk helpers report failure as false
 * with the reason in errno, which Write logs.
 */
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace {

// A refusal sets errno as a failing disk would, so whoever reports the failure has a reason to
// name.
bool MayOperate() {
  if (!DurableFile::beforeOperation || DurableFile::beforeOperation()) return true;
  errno = EIO;
  return false;
}

class Descriptor {
 public:
  Descriptor(const std::string& path, int flags)
      : number_(MayOperate() ? open(path.c_str(), flags | O_CLOEXEC, 0666) : -1) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (IsOpen()) close(number_);
  }

  bool IsOpen() const { return number_ >= 0; }
  bool Sync() const { return MayOperate() && fsync(number_) == 0; }
  // The number is given up before close runs, so the destructor cannot close it again. If the
  // operation is refused, the number stays and the destructor closes it.
  bool Close() { return MayOperate() && close(std::exchange(number_, -1)) == 0; }
  bool Write(std::string_view content) const {
    while (!content.empty()) {
      // A write may take only part of the content, or be interrupted by a signal; the loop goes on
      // with what is left.
      const ssize_t written = MayOperate() ? write(number_, content.data(), content.size()) : -1;
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) content.remove_prefix(written);
    }
    return true;
  }

 private:
  int number_;
};

bool WriteAndSync(const std::string& path, std::string_view content) {
  Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
  return file.IsOpen() && file.Write(content) && file.Sync() && file.Close();
}

bool Remove(const std::string& path) { return MayOperate() && unlink(path.c_str()) == 0; }

bool Rename(const std::string& from, const std::string& to) {
  return MayOperate() && std::rename(from.c_str(), to.c_str()) == 0;
}

// A rename is on the disk only once its folder is.
bool SyncFolderOf(const std::string& path) {
  const Descriptor folder(std::filesystem::path(path).parent_path(), O_RDONLY | O_DIRECTORY);
  return folder.IsOpen() && folder.Sync();
}

// The old content or the new, whenever the program dies.
bool WriteWhole(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".new";
  // The content is synced before the rename, or the name could come to stand for a file whose
  // content never reached the disk.
  if (WriteAndSync(temporary, content) && Rename(temporary, path) && SyncFolderOf(path)) return true;
  // The unlink can change errno, and the caller wants the reason for the first failure.
  const int error = errno;
  unlink(temporary.c_str());
  errno = error;
  return false;
}

}  // namespace

DurableFile::Outcome DurableFile::Read(const std::function<bool(std::string_view)>& parse) {
  holdsDamage_ = lastGoodHoldsDamage_ = false;
  good_.reset();
  // A write never leaves the file missing, so a missing one was deleted on purpose.
  if (!Files::Exists(path_)) return Outcome::Missing;
  if (ReadFrom(path_, parse, holdsDamage_)) return Outcome::Read;
  if (!keepsLastGood_ || !Files::Exists(LastGood())) return Outcome::Damaged;
  if (!ReadFrom(LastGood(), parse, lastGoodHoldsDamage_)) return Outcome::Damaged;
  Log::Warning("{} cannot be read: going on from {}", path_, LastGood());
  return Outcome::Recovered;
}

bool DurableFile::ReadFrom(const std::string& path, const std::function<bool(std::string_view)>& parse, bool& damage) {
  std::optional<std::string> content = Files::Read(path);
  if (content && parse(*content)) {
    if (keepsLastGood_) good_ = std::move(content);
    return true;
  }
  // True only when the file could not be moved away, so that Write tries again before it replaces
  // anything.
  damage = !SetAside(path);
  return false;
}

bool DurableFile::Write(std::string_view content) {
  if (holdsDamage_ && !SetAside(path_)) return false;
  if (lastGoodHoldsDamage_ && !SetAside(LastGood())) return false;
  holdsDamage_ = lastGoodHoldsDamage_ = false;

  // The copy comes first. With A in the file and B to be written, A is whole in the last good file
  // before the file itself is touched.
  if (KeepLastGood() && WriteWhole(path_, content)) {
    if (keepsLastGood_) good_ = std::string(content);
    return true;
  }
  Log::Error("Could not write {}: {}", path_, std::strerror(errno));
  return false;
}

// A copy of its own, so that what damages one file cannot reach the other.
bool DurableFile::KeepLastGood() {
  if (!keepsLastGood_) return true;
  // With nothing good yet, the file was deleted on purpose or never made, and what stands beside it is old.
  if (!good_) return !Files::Exists(LastGood()) || Remove(LastGood());
  return WriteWhole(LastGood(), *good_);
}

bool DurableFile::SetAside(const std::string& path) {
  std::string aside;
  // Takes the first free number, so earlier damaged files are kept: with damaged-1 there, this one
  // becomes damaged-2.
  for (int number = 1; aside.empty() || Files::Exists(aside); ++number)
    aside = fmt::format("{}.damaged-{}", path, number);
  // ENOENT means that nothing stands in the way any more, which is as good as having moved it.
  if (!Rename(path, aside) && errno != ENOENT) {
    Log::Error("{} cannot be read, nor set aside: {}", path, std::strerror(errno));
    return false;
  }
  Log::Warning("{} cannot be read and has been set aside as {}", path, aside);
  return true;
}
