#pragma once

#include <string>

#include "engine/base/math.h"

// The picture's size in pixels.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;

  static Vec2 Size() { return {width, height}; }
  static float Aspect() { return static_cast<float>(width) / static_cast<float>(height); }
};

// What the game knows of the program that runs it, and asks of it.
struct Application {
  enum class Platform { Linux, Windows, Android, iPhone };
  static inline Platform platform = Platform::Linux;

  static inline bool keepScreenAwake = false;
  static inline bool showSystemPointer = true;
  // The program ends after this frame.
  static inline bool quitRequested = false;

  // Where saves, preferences and achievements are kept: $XDG_DATA_HOME/glimkin unless it has been set. It exists.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);

  // The player has turned away from the game, or come back. Flushes the preferences and tells the components.
  static void SetPaused(bool paused);
  static bool IsPaused();

  // Hands the memory that has been freed back to the system, as when a level has gone.
  static void GiveBackFreedMemory();
};
