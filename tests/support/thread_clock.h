#pragma once

#include <ctime>

// The processor time that this thread has used, in milliseconds: what a frame costs, however busy the machine is.
inline double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
