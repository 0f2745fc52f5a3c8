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

  // The main camera's view and the Gui, into the context's own framebuffer at the Screen's size. Only what changed
  // since the last picture is drawn again; false when nothing did, and the framebuffer was left alone.
  // `backBufferAge` is what the framebuffer holds: the picture shown that many pictures ago, or 0 when that is not
  // known. Where it is known, only what changed since then is drawn into it; elsewhere the picture is kept aside and
  // copied there whole.
  bool Draw(int backBufferAge = 0);
  // The next Draw draws everything, as after a change of size, and so puts it into the framebuffer.
  void DrawWholeNextTime() { drawWhole_ = true; }
  // Waits until the last Draw is done, for timing it.
  void Finish() const;
  // Of the last Draw; read before the buffers are swapped.
  int DrawCalls() const;
  // What the last picture of the world was made of, had it been drawn whole: the pieces in view, and of them those
  // that a still backdrop stood in for; the quads drawn, and the screens of pixels that they cover.
  struct Tally {
    std::size_t pieces = 0, composed = 0, quads = 0;
    float screens = 0;
  };
  const Tally& Counted() const { return tally_; }
  Image Read() const;
  void SavePng(const std::string& file) const { Read().SavePng(file); }

 private:
  struct Scene;
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool drawWhole_ = false;
  Tally tally_;
};
