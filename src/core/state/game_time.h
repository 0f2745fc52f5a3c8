#pragma once

#include <cstdint>

// The one owner of the game's time scale. Game time stands still while anyone has asked for a pause, and runs again
// only once nobody has: whatever the order in which they ask and let go. A level's menu goes with its level, and so
// does its pause; a lost focus outlasts every level.
class GameTime {
 public:
  enum class Pauser : std::uint8_t { Menu, LostFocus };

  static void Pause(Pauser who);
  static void Resume(Pauser who);
  static bool IsPaused();
};
