#include "engine/render/draw_list.h"

#include "engine/render/material.h"
#include "engine/world/live_set.h"

namespace {

constexpr Rect kClipSpace{{-1, -1}, {1, 1}};
// Blending a smaller piece of the view is cheaper than the draw call that would spare it.
constexpr float kLeastOpaqueArea = 0.04f;
// Smaller opaque pieces are not worth asking whether they cover another.
constexpr float kLeastCover = 0.02f;
constexpr Vec2 kHair{1e-5f};

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

// Tiles that only share an edge do not count.
bool Intersect(const Rect& a, const Rect& b) { return a.Overlaps({b.min + kHair, b.max - kHair}); }

bool Covers(const Rect& cover, const Rect& rect) {
  return glm::all(glm::lessThanEqual(cover.min, rect.min + kHair)) &&
         glm::all(glm::greaterThanEqual(cover.max, rect.max - kHair));
}

Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// A piece may join an earlier batch as long as it passes under nothing on the way there.
template <class Piece>
std::vector<DrawList::Batch>& AddInOrder(std::vector<DrawList::Batch>& batches, const Piece& piece, bool wantsOpaque,
                                         const DrawList::Quad& quad) {
  auto found = batches.end();
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    const bool fits = batch->opaque ? piece.IsOpaque() : !wantsOpaque;
    if (fits && batch->page == piece.tile->page && batch->glow == piece.glow) {
      found = std::prev(batch.base());
      break;
    }
    if (std::ranges::any_of(batch->areas, [&](const Rect& area) { return Intersect(area, piece.area); })) break;
  }
  if (found == batches.end()) {
    found = batches.insert(batches.end(), DrawList::Batch{piece.tile->page, wantsOpaque, piece.glow});
  }
  found->quads.push_back(quad);
  found->areas.push_back(piece.area);
  return batches;
}

}  // namespace

DrawList::DrawList(const Affine& worldToClip) : worldToClip_(worldToClip) {
  for (const Renderer* renderer : LiveSet<Renderer>::All()) {
    renderer_ = renderer;
    rendererGlows_.reset();
    renderer->Submit(*this);
  }
  std::ranges::sort(pieces_, {},
                    [](const Piece& piece) { return std::tuple(-piece.z, piece.order, piece.serial, piece.index); });
  DropHidden();

  // What glows goes over all the lit pieces unless one of them, or a glowing piece kept under one, lies over it.
  std::vector<const Piece*> below, over;
  std::vector<Rect> held;
  for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
    const bool heldDown =
        !piece->glow || std::ranges::any_of(held, [&](const Rect& area) { return Intersect(area, piece->area); });
    if (heldDown) held.push_back(piece->area);
    (heldDown ? below : over).push_back(&*piece);
  }
  std::ranges::reverse(below);
  std::ranges::reverse(over);

  AddLitLayer(below);
  AddUnlitLayer(over);
}

void DrawList::Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) {
  const Affine toClip = worldToClip_ * toWorld;
  if (!Transformed(sprite.bounds, toClip).Overlaps(kClipSpace) || toClip.Determinant() == 0) return;
  const Color color = renderer_->color * style.color * (renderer_->material ? renderer_->material->color : kWhite);
  if (color.a <= 0) return;

  if (!rendererGlows_) rendererGlows_ = renderer_->glow || renderer_->object->FindAbove<Unlit>();
  const float alpha = Clamp01(color.a), gain = alpha * renderer_->multiply;
  for (const Sprite::Tile& tile : sprite.tiles) {
    const Rect area = Transformed(tile.area, toClip);
    if (!area.Overlaps(kClipSpace)) continue;
    pieces_.push_back({.tile = &tile,
                       .toClip = toClip,
                       .area = {glm::max(area.min, kClipSpace.min), glm::min(area.max, kClipSpace.max)},
                       .color = {color.r * gain, color.g * gain, color.b * gain, alpha},
                       .glow = style.glow || *rendererGlows_,
                       .z = renderer_->object->Position().z + style.depth,
                       .order = renderer_->order,
                       .serial = renderer_->Serial(),
                       .index = pieces_.size()});
  }
}

// Leaves out every piece that lies wholly under one upright opaque piece in front of it.
void DrawList::DropHidden() {
  std::vector<Rect> covers;
  std::vector<bool> hidden(pieces_.size());
  for (std::size_t i = pieces_.size(); i-- > 0;) {
    const Piece& piece = pieces_[i];
    hidden[i] = std::ranges::any_of(covers, [&](const Rect& cover) { return Covers(cover, piece.area); });
    if (!hidden[i] && piece.IsOpaque() && piece.IsUpright() && AreaOf(piece.area) >= kLeastCover) {
      covers.push_back(piece.area);
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (!hidden[i]) pieces_[kept++] = pieces_[i];
  }
  hiddenPieces = static_cast<int>(pieces_.size() - kept);
  pieces_.resize(kept);
}

void DrawList::AddUnlitLayer(std::span<const Piece* const> pieces) {
  if (pieces.empty()) return;
  Layer& layer = layers.emplace_back(Layer{false, pieces.front()->area});
  for (const Piece* piece : pieces) {
    layer.area = Union(layer.area, piece->area);
    const bool wantsOpaque = piece->IsOpaque() && AreaOf(piece->area) >= kLeastOpaqueArea;
    AddInOrder(layer.batches, *piece, wantsOpaque, piece->ToQuad(0));
  }
}

void DrawList::AddLitLayer(std::span<const Piece* const> pieces) {
  if (pieces.empty()) return;
  Layer& layer = layers.emplace_back(Layer{true, pieces.front()->area});
  for (const Piece* piece : pieces) layer.area = Union(layer.area, piece->area);

  // Depth sorts the opaque pieces, so each page needs one batch of them, best drawn from the front.
  const auto depthOf = [&](std::size_t i) {
    return 1 - 2 * static_cast<float>(i + 1) / static_cast<float>(pieces.size() + 1);
  };
  std::vector<Batch> opaque, blended;
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& piece = *pieces[i];
    if (!piece.IsOpaque() || piece.glow) continue;
    auto batch = std::ranges::find(opaque, piece.tile->page, &Batch::page);
    if (batch == opaque.end()) batch = opaque.insert(opaque.end(), Batch{piece.tile->page, true});
    batch->quads.push_back(piece.ToQuad(depthOf(i)));
    batch->areas.push_back(piece.area);
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]->IsOpaque() || pieces[i]->glow) {
      AddInOrder(blended, *pieces[i], false, pieces[i]->ToQuad(depthOf(i)));
    }
  }
  layer.batches = std::move(opaque);
  std::ranges::move(blended, std::back_inserter(layer.batches));
}

DrawList::Quad DrawList::Piece::ToQuad(float depth) const {
  const auto corner = [&](Vec2 Rect::* x, Vec2 Rect::* y) {
    const Vec2 local{(tile->area.*x).x, (tile->area.*y).y};
    return Vertex{toClip.Point(local), depth, {(tile->uv.*x).x, (tile->uv.*y).y}, color};
  };
  return {corner(&Rect::min, &Rect::min), corner(&Rect::max, &Rect::min), corner(&Rect::max, &Rect::max),
          corner(&Rect::min, &Rect::max)};
}
