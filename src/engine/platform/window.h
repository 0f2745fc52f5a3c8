#pragma once

#include <memory>

#include "engine/base/math.h"

// The game's window, with its OpenGL ES 3 context current. It keeps Screen, Input and Application up to date.
class Window {
 public:
  enum class Kind {
    OnScreen,
    // Exactly Screen's size, and needs no display.
    Hidden,
  };

  // Throws, with one line fit for the player, when there is no display or no OpenGL ES 3.
  explicit Window(Kind kind);
  ~Window();

  // Takes in what has happened since the last call.
  void PumpEvents();
  // The same for a window that is only watched: it takes no input and never pauses.
  void PumpEventsIgnoringPlayer();
  void Present();
  // What the framebuffer holds now: the picture presented that many presents ago, or 0 when the driver does not say.
  int BackBufferAge() const;
  // Whether the window has been uncovered or resized since the last call, and must be shown whole again.
  bool TakeExposed();

  // The window's size for a display whose free area is `room`: `wanted` as long as that fits with the window's frame
  // around it, else the largest size of the same shape that does.
  static Vec2 SizeToFit(Vec2 wanted, Vec2 room);

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};
