#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/durable_file.h"
#include "support/world_test.h"

enum class DiskFault { Fails, Dies };

// Runs `work` in a process of its own, in which the Nth operation on a durable file, counted from 0, fails or kills it.
// Tells whether the work got as far as that operation.
inline bool RunWithDiskFault(DiskFault fault, int n, const std::function<void()>& work) {
  constexpr int kReached = 42;
  if (const pid_t child = fork(); child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kReached));
    return WIFEXITED(status) && WEXITSTATUS(status) == kReached;
  }
  DurableFile::beforeOperation = [&] {
    if (n == 0 && fault == DiskFault::Dies) _exit(kReached);
    return n-- != 0;
  };
  work();
  _exit(n < 0 ? kReached : 0);
}

// While it exists, no durable file can be changed.
struct BrokenDisk {
  BrokenDisk() {
    DurableFile::beforeOperation = [] { return false; };
  }
  ~BrokenDisk() { DurableFile::beforeOperation = {}; }
};
