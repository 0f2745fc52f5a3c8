#pragma once

#include <ctime>

// The processor time that this thread has used, in milliseconds: what a frame costs, however busy the machine is.
inline double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How many times its plain cost a test allows a frame: the sanitizers' build runs the game some five times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kCostAllowance = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double kCostAllowance = 5;
#else
inline constexpr double kCostAllowance = 1;
#endif
#else
inline constexpr double kCostAllowance = 1;
#endif
