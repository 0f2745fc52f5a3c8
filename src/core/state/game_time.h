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
  // For a developer's shortcut through a cut-scene: while it runs, game time goes this many times as fast. A pause
  // still stops it, and the next level starts at 1.
  static void SetSpeed(float speed);
};
