/*
 * Turns what the live renderers paint into batches of quads in clip space and finds where two
 * pictures differ. Gathering has each renderer paint its pieces through the list, then sorts them
 * from the back and drops what a covering piece hides. Small moves are undone next, and only then
 * are hidden parts cut away and the rest batched, since both work from the corners that will
 * really be drawn. The marks left at the end are what a later list takes as its earlier picture,
 * for holding pieces still and for telling the changed places.
 */
#include "engine/render/draw_list.h"

#include <numeric>

#include "engine/platform/application.h"
#include "engine/render/backdrop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/world/live_set.h"

namespace {

constexpr Rect kClipSpace{{-1, -1}, {1, 1}};
// Blending a smaller piece of the view is cheaper than the draw call that would spare it.
constexpr float kLeastOpaqueArea = 0.04f;

// Only an opaque piece of this many pixels is worth cutting what lies behind it by.
constexpr float kLeastHidingPixels = 48 * 48;
// A piece behind that would be cut into more parts than this is drawn whole.
constexpr std::size_t kMostParts = 6;
// A piece that has moved by less than this share of a pixel since it was drawn is drawn where it was.
constexpr float kUnseenMove = 0.25f;

// The corners run round the quad from its min corner, so the first edge being level and the last
// one vertical is enough. The comparison is exact: the slightest turn makes a piece count as
// tilted.
bool IsUpright(const DrawList::Quad& quad) {
  return quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[3].position.x;
}

// Tiles that only share an edge do not count.
bool Intersect(const Rect& a, const Rect& b) {
  constexpr Vec2 kHair{1e-5f};
  return a.Overlaps({b.min + kHair, b.max - kHair});
}

// What is left of the rectangles outside the hole, as rectangles that share edges but never overlap.
void CutOut(std::vector<Rect>& rects, const Rect& hole) {
  // The strips below and above the hole take the full width, those beside it only the height
  // between, so no two overlap. A hole from (1, 1) to (2, 2) in a square from (0, 0) to (3, 3)
  // leaves areas 3 + 3 + 1 + 1 = 8, which is 9 less the hole.
  std::vector<Rect> left;
  for (const Rect& rect : rects) {
    if (!Intersect(rect, hole)) {
      left.push_back(rect);
      continue;
    }
    const float bottom = std::max(rect.min.y, hole.min.y), top = std::min(rect.max.y, hole.max.y);
    if (hole.min.y > rect.min.y) left.push_back({rect.min, {rect.max.x, hole.min.y}});
    if (hole.max.y < rect.max.y) left.push_back({{rect.min.x, hole.max.y}, rect.max});
    if (hole.min.x > rect.min.x) left.push_back({{rect.min.x, bottom}, {hole.min.x, top}});
    if (hole.max.x < rect.max.x) left.push_back({{hole.max.x, bottom}, {rect.max.x, top}});
  }
  rects = std::move(left);
}

}  // namespace

DrawList::DrawList(const Affine& worldToClip, const Affine& cameraWorldToClip, std::span<const Mark> earlier,
                   Backdrop* backdrop)
    : worldToClip_(worldToClip), cameraWorldToClip_(cameraWorldToClip) {
  Gather();
  HoldSmallMoves(earlier);
  MakeBatches(backdrop ? backdrop->Take(pieces_, worldToClip) : std::nullopt);
  for (const Piece& piece : pieces_) {
    marks.push_back({.serial = piece.key.serial,
                     .rank = piece.rank,
                     .quad = piece.ToQuad(),
                     .page = piece.tile->page.get(),
                     .glow = piece.glow,
                     .z = piece.key.z,
                     .order = piece.key.order,
                     .area = piece.area});
  }
  // Both the binary search in HoldSmallMoves and the merge in ChangedSince need this order; the
  // pieces themselves lie by depth.
  std::ranges::sort(marks, {}, [](const Mark& mark) { return std::pair(mark.serial, mark.rank); });
}

DrawList::DrawList(const Affine& worldToClip, const std::function<bool(const Piece&)>& keeps)
    : worldToClip_(worldToClip), cameraWorldToClip_(worldToClip) {
  Gather(keeps);
  MakeBatches(std::nullopt);
}

void DrawList::Gather(const std::function<bool(const Piece&)>& keeps) {
  const bool slid = !(worldToClip_ == cameraWorldToClip_);
  for (const Renderer* renderer : LiveSet<Renderer>::All()) {
    renderer_ = renderer;
    // Paint looks this up at the renderer's first sprite in view, which spares the walk up the
    // parents for renderers that show nothing.
    rendererGlows_.reset();
    rendererOnCamera_ = static_cast<bool>(renderer->object->FindAbove<Camera>());
    rendererSlid_ = slid && rendererOnCamera_;
    renderer->Submit(*this);
  }
  std::ranges::sort(pieces_, [](const Piece& a, const Piece& b) { return a.key < b.key; });
  // Filtering comes before the search for a cover, so that a piece left out cannot hide one that
  // is kept.
  if (keeps) std::erase_if(pieces_, [&](const Piece& piece) { return !keeps(piece); });
  // Searching from the front finds the nearest piece that fills the view. The base of a reverse
  // iterator is one past its element, so the step back keeps the cover itself and erases only what
  // lies behind it.
  const auto cover = std::find_if(pieces_.rbegin(), pieces_.rend(), std::mem_fn(&Piece::HidesEverything));
  if (cover != pieces_.rend()) pieces_.erase(pieces_.begin(), std::prev(cover.base()));
}

void DrawList::MakeBatches(const std::optional<Layers>& layers) {
  const std::vector<std::optional<std::vector<Rect>>> shown = ShownParts();
  std::vector<std::size_t> order;
  if (!layers) {
    order.resize(pieces_.size());
    std::iota(order.begin(), order.end(), 0);
  }
  for (const std::size_t i : layers ? layers->order : order) {
    // Pictures are numbered down from the largest index, far above any piece's. Of undoes itself,
    // so applying it to the entry gives the picture's number back.
    if (i >= pieces_.size()) {
      const Layers::Picture& picture = layers->pictures[Layers::Of(i)];
      Batch& batch = batches.emplace_back(Batch{.texture = picture.texture, .glows = picture.glows});
      for (const Quad& quad : picture.quads) {
        batch.quads.push_back(quad);
        batch.areas.push_back(Rect::Around(std::array{quad[0].position, quad[2].position}));
      }
      continue;
    }
    const Piece& piece = pieces_[i];
    // An empty list means wholly hidden, so nothing is drawn; no list at all means that the piece
    // is drawn whole.
    if (shown[i] && shown[i]->empty()) continue;
    const Quad quad = piece.ToQuad();
    // The batch is chosen by the piece's whole area even when only parts of it are added, which
    // can cost a batch but never the right order.
    Batch& batch = BatchFor(piece);
    if (!shown[i]) {
      batch.quads.push_back(quad);
      batch.areas.push_back(piece.area);
    }
    for (const Rect& part : shown[i].value_or(std::vector<Rect>{})) {
      batch.quads.push_back(Part(quad, part));
      batch.areas.push_back({glm::max(part.min, kClipSpace.min), glm::min(part.max, kClipSpace.max)});
    }
  }
}

void DrawList::HoldSmallMoves(std::span<const Mark> shown) {
  if (shown.empty()) return;
  // Clip space is 2 wide, so a pixel is 2 / width of it. On a screen 1920 pixels wide the limit
  // across is 0.25 * 2 / 1920, about 0.00026.
  const Vec2 unseen = kUnseenMove * 2.f / Vec2(Screen::Size());
  const auto identity = [](const Mark& mark) { return std::pair(mark.serial, mark.rank); };
  for (Piece& piece : pieces_) {
    const auto earlier = std::ranges::lower_bound(shown, std::pair(piece.key.serial, piece.rank), {}, identity);
    if (earlier == shown.end() || identity(*earlier) != std::pair(piece.key.serial, piece.rank)) continue;
    // A piece with another page, light or place in the order must be drawn afresh, however little
    // its corners moved.
    if (earlier->page != piece.tile->page.get() || earlier->glow != piece.glow || earlier->z != piece.key.z ||
        earlier->order != piece.key.order || ::IsUpright(earlier->quad) != piece.IsUpright()) {
      continue;
    }
    const Quad quad = piece.ToQuad();
    const bool near = std::ranges::equal(quad, earlier->quad, [&](const Vertex& now, const Vertex& then) {
      return now.uv == then.uv && now.color == then.color &&
             glm::all(glm::lessThan(glm::abs(now.position - then.position), unseen));
    });
    if (!near || quad == earlier->quad) continue;
    // The marks record the held corners, not the true ones, so a slow creep adds up against the
    // same quad. At 0.1 pixel a picture, a piece stays for two pictures and follows at the third,
    // when it is 0.3 pixel away.
    piece.held = earlier->quad;
    const Rect area = Rect::Around(std::array{earlier->quad[0].position, earlier->quad[1].position,
                                              earlier->quad[2].position, earlier->quad[3].position});
    piece.area = {glm::max(area.min, kClipSpace.min), glm::min(area.max, kClipSpace.max)};
  }
}

std::vector<std::optional<std::vector<Rect>>> DrawList::ShownParts() const {
  std::vector<std::optional<std::vector<Rect>>> shown(pieces_.size());
  // An opaque piece hides what lies behind it a pixel inside its edges, whatever the rounding of either.
  const Vec2 pixel = 2.f / Vec2(Screen::Size());
  const float leastHidingArea = kLeastHidingPixels * pixel.x * pixel.y;
  std::vector<Rect> hiding;
  // Going from the front to the back, the hiding list holds only pieces in front of the one at
  // hand. Tilted pieces are neither cut nor used to hide others.
  for (std::size_t i = pieces_.size(); i-- > 0;) {
    const Piece& piece = pieces_[i];
    if (!piece.IsUpright()) continue;
    const Quad quad = piece.ToQuad();
    const Rect whole = Rect::Around(std::array{quad[0].position, quad[2].position});
    std::vector<Rect> parts{whole};
    for (const Rect& hider : hiding) {
      if (!Intersect(whole, hider)) continue;
      CutOut(parts, hider);
      if (parts.empty() || parts.size() > kMostParts) break;
    }
    // A piece that no hider touched still equals its whole and gets no entry, nor does one in too
    // many parts. One with no parts left passes this test and gets an empty entry.
    if (parts.size() <= kMostParts && parts != std::vector<Rect>{whole}) shown[i] = std::move(parts);
    const Vec2 size = whole.Size() - 2.f * pixel;
    // Both sides are checked because two negative ones would give a positive product. The limit
    // applies after a pixel is taken off each edge, so an opaque square needs about 50 pixels a
    // side to leave 48.
    if (piece.IsOpaque() && size.x > 0 && size.y > 0 && size.x * size.y >= leastHidingArea) {
      hiding.push_back({whole.min + pixel, whole.max - pixel});
    }
  }
  return shown;
}

DrawList::Quad DrawList::Part(const Quad& quad, const Rect& part) {
  // Upright, the quad's first edge runs along x and its last along y.
  const Vec2 origin = quad[0].position;
  const Vec2 across{quad[1].position.x - origin.x, quad[3].position.y - origin.y};
  const auto corner = [&](Vec2 at) {
    // The share of the way along each edge places the texture too: on a quad from x = 0 to 0.5
    // with u from 0 to 1, a part that starts at 0.125 has share 0.25 and so u = 0.25. The colour
    // is that of the first corner, as all four have the same.
    const Vec2 share = (at - origin) / across;
    Vertex vertex = quad[0];
    vertex.position = at;
    vertex.uv = quad[0].uv + share.x * (quad[1].uv - quad[0].uv) + share.y * (quad[3].uv - quad[0].uv);
    return vertex;
  };
  return {corner(part.min), corner({part.max.x, part.min.y}), corner(part.max), corner({part.min.x, part.max.y})};
}

bool DrawList::Mark::operator==(const Mark& other) const {
  // Far less than a pixel of the largest screen.
  constexpr float kRounding = 1e-5f;
  const auto same = [](const Vertex& a, const Vertex& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vec2(kRounding))) && a.uv == b.uv &&
           a.color == b.color;
  };
  return serial == other.serial && rank == other.rank && std::ranges::equal(quad, other.quad, same) &&
         page == other.page && glow == other.glow && z == other.z && order == other.order;
}

std::vector<Rect> DrawList::ChangedSince(std::span<const Mark> earlier) const {
  std::vector<Rect> changed;
  const auto identity = [](const Mark& mark) { return std::pair(mark.serial, mark.rank); };
  const std::span<const Mark> latest = marks;
  auto before = earlier.begin(), now = latest.begin();
  // Walks both lists at once, which needs both sorted by serial and rank. An identity found in one
  // list alone came or went; one in both that differs gives its old place, to be uncovered, and
  // its new one.
  while (before != earlier.end() || now != latest.end()) {
    if (now == latest.end() || (before != earlier.end() && identity(*before) < identity(*now))) {
      changed.push_back((before++)->area);
    } else if (before == earlier.end() || identity(*now) < identity(*before)) {
      changed.push_back((now++)->area);
    } else {
      if (!(*before == *now)) changed.insert(changed.end(), {before->area, now->area});
      ++before;
      ++now;
    }
  }
  return changed;
}

void DrawList::Paint(const Sprite& sprite, const Affine& toWorld, const Style& style) {
  if (renderer_->Serial() != lastSerial_) {
    lastSerial_ = renderer_->Serial();
    firstOfRenderer_ = pieces_.size();
    placesOfRenderer_ = 0;
  }
  // Places advance before the tests below can return, so they do not depend on what is in view. If
  // a sprite of 3 tiles is out of view, the 2 tiles of the renderer's next sprite still have
  // places 3 and 4, but ranks 0 and 1.
  const std::size_t firstPlace = std::exchange(placesOfRenderer_, placesOfRenderer_ + sprite.tiles.size());
  const Affine toClip = (rendererSlid_ ? cameraWorldToClip_ : worldToClip_) * toWorld;
  if (!Transformed(sprite.bounds, toClip).Overlaps(kClipSpace) || toClip.Determinant() == 0) return;
  const Color color = renderer_->color * style.color * (renderer_->material ? renderer_->material->color : kWhite);
  if (color.a <= 0) return;

  if (!rendererGlows_) rendererGlows_ = renderer_->glow || renderer_->object->FindAbove<Unlit>();
  // Multiply scales the colour but not the alpha: red 0.4 at alpha 0.5 and multiply 2 is stored as
  // 0.4 * 0.5 * 2 = 0.4, still with alpha 0.5.
  const float alpha = Clamp01(color.a), gain = alpha * renderer_->multiply;
  for (std::size_t i = 0; i < sprite.tiles.size(); ++i) {
    const Sprite::Tile& tile = sprite.tiles[i];
    const Rect area = Transformed(tile.area, toClip);
    if (!area.Overlaps(kClipSpace)) continue;
    pieces_.push_back({.tile = &tile,
                       .toWorld = toWorld,
                       .toClip = toClip,
                       .area = {glm::max(area.min, kClipSpace.min), glm::min(area.max, kClipSpace.max)},
                       .color = {color.r * gain, color.g * gain, color.b * gain, alpha},
                       .glow = style.glow || *rendererGlows_,
                       .onCamera = rendererOnCamera_,
                       .key = {.z = renderer_->object->Position().z + style.depth,
                               .order = renderer_->order,
                               .serial = renderer_->Serial(),
                               .place = firstPlace + i},
                       .rank = pieces_.size() - firstOfRenderer_});
  }
}

// Tests the square about the circle, so it may say yes to something just outside the view.
bool DrawList::MayShow(const Affine& toWorld, float radius) const {
  const Affine toClip = (rendererOnCamera_ ? cameraWorldToClip_ : worldToClip_) * toWorld;
  return Transformed({Vec2(-radius), Vec2(radius)}, toClip).Overlaps(kClipSpace);
}

// A piece may join an earlier batch as long as it passes under nothing on the way there.
DrawList::Batch& DrawList::BatchFor(const Piece& piece) {
  // The view's area in clip space is 2 * 2 = 4, so the limit is a hundredth of it. Smaller opaque
  // pieces can join either kind of batch, but do not start an opaque one.
  const bool wantsOpaque = piece.IsOpaque() && piece.area.Size().x * piece.area.Size().y >= kLeastOpaqueArea;
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    const bool fits = batch->opaque ? piece.IsOpaque() : !wantsOpaque;
    if (fits && !batch->texture && batch->page == piece.tile->page && batch->glows == piece.glow) return *batch;
    // Tested only after the batch proved unfit: a piece may overlap the batch that it joins, as it
    // is drawn last there, but not one that it would have to slip under.
    if (std::ranges::any_of(batch->areas, [&](const Rect& area) { return Intersect(area, piece.area); })) break;
  }
  return batches.emplace_back(Batch{.page = piece.tile->page, .opaque = wantsOpaque, .glows = piece.glow});
}

// The area is already cut to the view, so equal size means that the piece reaches all its edges.
bool DrawList::Piece::HidesEverything() const { return IsOpaque() && IsUpright() && area.Size() == kClipSpace.Size(); }

DrawList::Quad DrawList::Piece::ToQuad() const {
  if (held) return *held;
  // The member pointers choose min or max for x and y, the same for position and texture. Part and
  // both upright tests rely on this order of corners.
  const auto corner = [&](Vec2 Rect::* x, Vec2 Rect::* y) {
    const Vec2 local{(tile->area.*x).x, (tile->area.*y).y};
    return Vertex{toClip.Point(local), {(tile->uv.*x).x, (tile->uv.*y).y}, color};
  };
  return {corner(&Rect::min, &Rect::min), corner(&Rect::max, &Rect::min), corner(&Rect::max, &Rect::max),
          corner(&Rect::min, &Rect::max)};
}
