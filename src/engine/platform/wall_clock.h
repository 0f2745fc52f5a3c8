#pragma once

#include <chrono>

// The date and time where the player is, from the system.
std::chrono::local_seconds SystemLocalDate();

// Keeps the game's fixed frames in step with real time, whatever the display's rate.
class FramePacer {
 public:
  // Sleeps until a frame is due, and tells how many are. After a stall the game loses the time and does not rush.
  int WaitForFrames();

 private:
  std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
};
