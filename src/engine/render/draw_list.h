#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/drawing.h"
#include "engine/render/renderer.h"

// What the renderers show in the view, as layers of quads in batches that need one draw call each. Drawn in turn, the
// layers give the same picture as the quads drawn one by one from the back.
//
// The lit layer, at the back, is painted into pictures of its own, which the light then falls on once for each pixel:
// one of what is lit and one of what glows under something lit. Its opaque batches come first, front to back, and
// depth keeps each piece under those in front of it; its blended ones follow from the back. The unlit layer, what glows
// with nothing lit over it, is painted onto the screen afterwards from the back.
class DrawList : private Canvas {
 public:
  struct Vertex {
    Vec2 position;  // in clip space
    float depth;    // in clip space, lower in front; only lit layers test it
    Vec2 uv;
    Color color;  // premultiplied
  };
  using Quad = std::array<Vertex, 4>;

  struct Batch {
    std::shared_ptr<const TexturePage> page;
    bool opaque = false;
    bool glow = false;
    std::vector<Quad> quads;
    std::vector<Rect> areas;
  };

  struct Layer {
    bool lit = false;
    Rect area;  // in clip space, what its pieces touch of the view
    std::vector<Batch> batches;
  };

  explicit DrawList(const Affine& worldToClip);

  std::vector<Layer> layers;
  // Left out since something opaque in front of them covers them whole.
  int hiddenPieces = 0;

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
    bool IsUpright() const { return toClip.x.y == 0 && toClip.y.x == 0; }
    Quad ToQuad(float depth) const;
  };

  void Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) override;
  void DropHidden();
  void AddLitLayer(std::span<const Piece* const> pieces);
  void AddUnlitLayer(std::span<const Piece* const> pieces);

  Affine worldToClip_;
  const Renderer* renderer_ = nullptr;
  std::optional<bool> rendererGlows_;
  std::vector<Piece> pieces_;
};
