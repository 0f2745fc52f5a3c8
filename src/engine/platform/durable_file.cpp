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
  bool Close() { return MayOperate() && close(std::exchange(number_, -1)) == 0; }
  bool Write(std::string_view content) const {
    while (!content.empty()) {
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

bool Rename(const std::string& from, const std::string& to) {
  return MayOperate() && std::rename(from.c_str(), to.c_str()) == 0;
}

// A rename is on the disk only once its folder is.
bool SyncFolderOf(const std::string& path) {
  const Descriptor folder(std::filesystem::path(path).parent_path(), O_RDONLY | O_DIRECTORY);
  return folder.IsOpen() && folder.Sync();
}

}  // namespace

DurableFile::Outcome DurableFile::Read(const std::function<bool(std::string_view)>& parse) {
  holdsDamage_ = false;
  if (!Files::Exists(path_)) return Outcome::Missing;
  if (const std::optional<std::string> content = Files::Read(path_); content && parse(*content)) return Outcome::Read;
  holdsDamage_ = !SetAside();
  return Outcome::Damaged;
}

bool DurableFile::Write(std::string_view content) {
  if (holdsDamage_ && !SetAside()) return false;
  holdsDamage_ = false;

  const std::string temporary = path_ + ".new";
  if (WriteAndSync(temporary, content) && Rename(temporary, path_) && SyncFolderOf(path_)) return true;
  Log::Error("Could not write {}: {}", path_, std::strerror(errno));
  unlink(temporary.c_str());
  return false;
}

bool DurableFile::SetAside() {
  std::string aside;
  for (int number = 1; aside.empty() || Files::Exists(aside); ++number)
    aside = fmt::format("{}.damaged-{}", path_, number);
  if (!Rename(path_, aside) && errno != ENOENT) {
    Log::Error("{} cannot be read, nor set aside: {}", path_, std::strerror(errno));
    return false;
  }
  Log::Warning("{} cannot be read and has been set aside as {}", path_, aside);
  return true;
}
