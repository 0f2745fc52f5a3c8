#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// RGBA, top row first.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;

  // Both throw when the file cannot be read or written.
  static Image LoadPng(const std::string& file);
  void SavePng(const std::string& file) const;
};

// Draws the world. It only looks: the game runs the same without one. An OpenGL ES 3 context must be current for as
// long as it exists.
class Picture {
 public:
  Picture();
  ~Picture();

  // Also draws the walkable area, tap shapes, shadow casters and helpers.
  bool showsOverlay = false;

  // The main camera's view and the Gui, into the context's own framebuffer at the Screen's size.
  void Draw();
  // Waits until the last Draw is done, for timing it.
  void Finish() const;
  // Of the last Draw; read before the buffers are swapped.
  int DrawCalls() const;
  Image Read() const;
  void SavePng(const std::string& file) const { Read().SavePng(file); }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
