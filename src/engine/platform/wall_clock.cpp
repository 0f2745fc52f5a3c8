/*
 * Reads the system's local date, and sleeps the game loop onto a 60 Hz grid.
 */
#include "engine/platform/wall_clock.h"

#include <ctime>
#include <thread>

std::chrono::local_seconds SystemLocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::local_seconds(std::chrono::seconds(now + local.tm_gmtoff));
}

int FramePacer::WaitForFrames() {
  constexpr std::chrono::nanoseconds kFrame(1'000'000'000 / 60);
  constexpr int kMostAtOnce = 6;
  std::this_thread::sleep_until(nextFrame_);
  const auto due = 1 + (std::chrono::steady_clock::now() - nextFrame_) / kFrame;
  // Steps by whole frames, lost ones included: ten frames late gives 11 due, returns 6, and sets
  // the next deadline ahead.
  nextFrame_ += due * kFrame;
  return static_cast<int>(std::min<std::int64_t>(due, kMostAtOnce));
}
