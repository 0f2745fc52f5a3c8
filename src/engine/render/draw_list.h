#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/drawing.h"
#include "engine/render/renderer.h"

// What the renderers show in the view, as quads in batches that need one draw call each. Drawn in turn, the batches
// give the same picture as the quads drawn one by one from the back.
class DrawList : private Canvas {
 public:
  struct Vertex {
    Vec2 position;  // in clip space
    Vec2 uv;
    Color color;  // premultiplied
    float glow;
  };
  using Quad = std::array<Vertex, 4>;

  struct Batch {
    std::shared_ptr<const TexturePage> page;
    bool opaque = false;
    std::vector<Quad> quads;
    std::vector<Rect> areas;
  };

  explicit DrawList(const Affine& worldToClip);

  std::vector<Batch> batches;

 private:
  struct Piece {
    const Sprite::Tile* tile;
    Affine toClip;
    Rect area;  // what it touches of the view
    Color color;
    bool glow;
    float z;
    int order, serial;
    std::size_t index;

    bool IsOpaque() const { return tile->opaque && color.a >= 1; }
    bool HidesEverything() const;
    Quad ToQuad() const;
  };

  void Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) override;
  Batch& BatchFor(const Piece& piece);

  Affine worldToClip_;
  const Renderer* renderer_ = nullptr;
  std::optional<bool> rendererGlows_;
  std::vector<Piece> pieces_;
};
