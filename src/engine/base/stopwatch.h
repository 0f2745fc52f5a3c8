#pragma once

#include <chrono>

// Real time since it was made, for measuring what work costs. Nothing in the game may depend on it.
class Stopwatch {
 public:
  std::chrono::duration<double, std::milli> Elapsed() const { return std::chrono::steady_clock::now() - start_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
