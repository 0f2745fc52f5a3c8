#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "engine/assets/drawing.h"
#include "engine/render/renderer.h"

class Backdrop;
class GlTexture;

// What the renderers show in the view, as quads in batches that need one draw call each. Drawn in turn, the batches
// give the same picture as the quads drawn one by one from the back.
class DrawList final : private Canvas {
 public:
  struct Vertex {
    Vec2 position;  // in clip space
    Vec2 uv;
    Color color;  // premultiplied

    bool operator==(const Vertex&) const = default;
  };
  using Quad = std::array<Vertex, 4>;

  struct Batch {
    std::shared_ptr<const TexturePage> page;
    const GlTexture* texture = nullptr;  // in place of the page's
    bool opaque = false;
    bool glows = false;  // unlit
    std::vector<Quad> quads;
    std::vector<Rect> areas;
  };

  // A piece as drawn: which one it is, by its renderer and its place among that renderer's pieces, and all that
  // decides how it looks and what it is drawn over.
  struct Mark {
    int serial;
    std::size_t rank;
    Quad quad;
    const TexturePage* page;
    bool glow;
    float z;
    int order;
    Rect area;

    // Corners that differ only by the rounding of a moving view are the same.
    bool operator==(const Mark& other) const;
  };

  // Where a piece comes in the order of drawing: the back first.
  struct Key {
    float z;
    int order, serial;
    std::size_t place;  // among all the pieces that its renderer paints, in the view or not

    bool operator<(const Key& other) const {
      return std::tuple(-z, order, serial, place) < std::tuple(-other.z, other.order, other.serial, other.place);
    }
    bool operator==(const Key&) const = default;
  };

  struct Piece {
    const Sprite::Tile* tile;
    Affine toWorld, toClip;
    std::optional<Quad> held;  // drawn where it was
    Rect area;                 // what it touches of the view
    Color color;
    bool glow, onCamera;
    Key key;
    std::size_t rank;

    bool IsOpaque() const { return tile->opaque && color.a >= 1; }
    bool IsUpright() const { return toClip.x.y == 0 && toClip.y.x == 0; }
    bool HidesEverything() const;
    Quad ToQuad() const;
  };

  // Pictures drawn in place of some pieces, and the order in which they and the rest are drawn: indices into the sorted
  // pieces, and `Of(k)` where picture k goes.
  struct Layers {
    struct Picture {
      const GlTexture* texture;
      std::vector<Quad> quads;
      bool glows;
    };
    std::vector<Picture> pictures;
    std::vector<std::size_t> order;

    static constexpr std::size_t Of(std::size_t picture) { return ~std::size_t{0} - picture; }
  };

  // What hangs from a camera is placed by `cameraWorldToClip`, the view where the camera truly is, which may have slid
  // a little from the one that the rest is drawn in. A piece that has only moved by less than can be seen since it
  // was drawn as one of the `earlier` marks is drawn where it was, as a breathing puppet creeps by a fraction of a
  // pixel in a frame: it follows once it has gone further. A backdrop may stand in for still pieces.
  DrawList(const Affine& worldToClip, const Affine& cameraWorldToClip, std::span<const Mark> earlier = {},
           Backdrop* backdrop = nullptr);
  // Only the pieces that it keeps, and no marks.
  DrawList(const Affine& worldToClip, const std::function<bool(const Piece&)>& keeps);

  // Where the two pictures may differ, in clip space: the places of the pieces that came, went or changed. Elsewhere
  // the same pieces lie in the same order.
  std::vector<Rect> ChangedSince(std::span<const Mark> earlier) const;

  std::span<const Piece> Pieces() const { return pieces_; }

  std::vector<Batch> batches;
  std::vector<Mark> marks;  // by renderer and rank

 private:
  // Takes the pieces in view, or only those in a range, and sorts them, less those that a piece filling the view
  // hides.
  void Gather(const std::function<bool(const Piece&)>& keeps = nullptr);
  void MakeBatches(const std::optional<Layers>& layers);
  // Keeps each piece that has moved by less than can be seen where it was shown.
  void HoldSmallMoves(std::span<const Mark> shown);
  void Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) override;
  bool MayShow(const Affine& toWorld, float radius) const override;
  // For each piece, by its place in `pieces_`: none where it is drawn whole, else the parts of it in clip space that
  // no opaque piece in front of it hides, which may be none.
  std::vector<std::optional<std::vector<Rect>>> ShownParts() const;
  // That part of an upright quad.
  static Quad Part(const Quad& quad, const Rect& part);
  Batch& BatchFor(const Piece& piece);

  Affine worldToClip_, cameraWorldToClip_;
  const Renderer* renderer_ = nullptr;
  std::optional<bool> rendererGlows_;
  bool rendererOnCamera_ = false, rendererSlid_ = false;
  int lastSerial_ = -1;
  std::size_t firstOfRenderer_ = 0, placesOfRenderer_ = 0;
  std::vector<Piece> pieces_;
};
