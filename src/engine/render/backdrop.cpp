#include "engine/render/backdrop.h"

#include <unordered_set>

#include "engine/platform/application.h"
#include "engine/render/sprite_pass.h"

namespace {

// A piece that has looked the same in this many pictures is still.
constexpr int kStillPictures = 10;
// At most this many runs are composed, each a picture of its own that is drawn over all it covers.
constexpr std::size_t kMostRuns = 6;
// Fewer pieces, or less of the view, cost less drawn as they are than a quad over what they cover.
constexpr std::size_t kLeastPieces = 8;
constexpr float kLeastScreens = 0.05f;
// Composing costs more than a picture: after a change it waits this many pictures, so that something that keeps
// changing beside the still pieces does not have them composed in every picture.
constexpr int kComposeGap = 10;
// A run of still pieces that has grown by this much of the view is composed anew, once the view stands.
constexpr float kBetterBy = 0.2f;
constexpr int kBetterGap = 60;
// A view that has not moved in this many pictures stands; one that glides slowly moves only in some of them, by the
// half pixel that shows.
constexpr int kStandingPictures = 4;
// The composed pictures are drawn only in the squares of this many pixels that their pieces touch.
constexpr int kCell = 32;
// Beyond the view at each side, as shares of it: rooms slide sideways more often than up and down.
constexpr Vec2 kMargin{1 / 3.f, 1 / 6.f};

float ScreensOf(const Rect& clipArea) { return clipArea.Size().x * clipArea.Size().y / 4; }

// Pieces that only share an edge do not count.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr Vec2 kHair{1e-5f};
  return a.Overlaps({b.min + kHair, b.max - kHair});
}

bool Within(const DrawList::Key& key, const DrawList::Key& first, const DrawList::Key& last) {
  return !(key < first) && !(last < key);
}

}  // namespace

Backdrop::Target::Target() { glGenFramebuffers(1, &framebuffer); }

Backdrop::Target::~Target() { glDeleteFramebuffers(1, &framebuffer); }

Backdrop::Backdrop(SpritePass& pass) : pass_(pass) {}

Backdrop::~Backdrop() = default;

std::optional<DrawList::Layers> Backdrop::Take(std::span<const DrawList::Piece> pieces, const Affine& worldToClip) {
  ++picture_;
  const std::vector<bool> still = Watch(pieces);
  standingFor_ = lastView_ && *lastView_ == worldToClip ? standingFor_ + 1 : 0;
  const bool standing = standingFor_ >= kStandingPictures;
  const bool steadyScale = lastView_ && lastView_->x == worldToClip.x && lastView_->y == worldToClip.y;
  lastView_ = worldToClip;

  std::optional<std::pair<std::vector<Plan>, Vec2>> placed = runs_.empty() ? std::nullopt : Placed(pieces, worldToClip);
  bool compose = false;
  std::vector<Plan> plans;
  if (steadyScale && (!placed || standing)) plans = PlansFor(pieces, still);
  if (!plans.empty()) {
    const int since = picture_ - lastComposed_;
    if (!placed || placed->first.empty()) {
      compose = since >= kComposeGap;
    } else {
      const Vec2 at = placed->second;
      const bool betweenPixels = glm::any(glm::greaterThan(glm::abs(at - glm::round(at)), Vec2(1e-3f)));
      // A run that something moving now crosses is drawn as its pieces until the others are composed anew.
      compose =
          (standing && betweenPixels) || (Screens(plans) > Screens(placed->first) + kBetterBy && since >= kBetterGap);
    }
  }
  if (compose) {
    Compose(pieces, plans, worldToClip);
    lastComposed_ = picture_;
    placed = Placed(pieces, worldToClip);
  }
  std::vector<std::size_t> runs;
  if (placed) {
    for (const Plan& plan : placed->first) runs.push_back(plan.run);
  }
  changed_ = compose || runs != used_;
  used_ = runs;
  taken_ = 0;
  if (runs.empty()) return std::nullopt;
  for (const Plan& plan : placed->first) taken_ += plan.members.size();
  return LayersAt(placed->first, pieces.size(), glm::round(placed->second));
}

std::vector<bool> Backdrop::Watch(std::span<const DrawList::Piece> pieces) {
  std::unordered_map<Identity, Seen, Hash> seen;
  std::vector<bool> still;
  for (const DrawList::Piece& piece : pieces) {
    const Identity identity{piece.key.serial, piece.key.place};
    const Look look{piece.tile, piece.toWorld, piece.color, piece.glow};
    const auto before = seen_.find(identity);
    const int since = before != seen_.end() && before->second.look == look ? before->second.since : picture_;
    seen.emplace(identity, Seen{look, since});
    still.push_back(!piece.onCamera && picture_ - since >= kStillPictures);
  }
  seen_ = std::move(seen);
  return still;
}

float Backdrop::Screens(const std::vector<Plan>& plans) {
  float screens = 0;
  for (const Plan& plan : plans) screens += plan.screens;
  return screens;
}

namespace {

// Walks the pieces from `first`: those that `member` takes go into the plan, the others before it while they are
// under none of its members and nothing has gone after it yet, else after it. A member that would come under a piece
// gone after ends the walk when `stopAtClash`, and else fails the plan.
template <class Plan, class Member>
std::optional<Plan> Walk(std::span<const DrawList::Piece> pieces, std::size_t first, std::size_t end, Member member,
                         bool stopAtClash) {
  Plan plan{first, first, {}, {}, {}, 0};
  const auto overlapsAny = [&](const std::vector<std::size_t>& indices, const Rect& area) {
    return std::ranges::any_of(indices, [&](std::size_t i) { return Overlap(pieces[i].area, area); });
  };
  for (std::size_t i = first; i < end; ++i) {
    const Rect& area = pieces[i].area;
    if (const std::optional<bool> taken = member(i); !taken) {
      return std::nullopt;
    } else if (*taken) {
      if (overlapsAny(plan.after, area)) {
        if (stopAtClash) break;
        return std::nullopt;
      }
      plan.members.push_back(i);
      plan.screens += ScreensOf(area);
      plan.end = i + 1;
    } else if (plan.after.empty() && !overlapsAny(plan.members, area)) {
      plan.before.push_back(i);
    } else {
      plan.after.push_back(i);
    }
  }
  std::erase_if(plan.before, [&](std::size_t i) { return i >= plan.end; });
  std::erase_if(plan.after, [&](std::size_t i) { return i >= plan.end; });
  return plan;
}

}  // namespace

std::vector<Backdrop::Plan> Backdrop::PlansFor(std::span<const DrawList::Piece> pieces,
                                               const std::vector<bool>& still) {
  std::vector<Plan> plans;
  std::size_t from = 0;
  while (plans.size() < kMostRuns) {
    const auto first = std::find(still.begin() + std::ptrdiff_t(from), still.end(), true);
    if (first == still.end()) break;
    const std::size_t start = std::size_t(first - still.begin());
    const bool glows = pieces[start].glow;
    const Plan plan = *Walk<Plan>(
        pieces, start, pieces.size(),
        [&](std::size_t i) -> std::optional<bool> { return still[i] && pieces[i].glow == glows; }, true);
    from = plan.end;
    if (plan.members.size() >= kLeastPieces && plan.screens >= kLeastScreens) plans.push_back(plan);
  }
  return plans;
}

std::optional<std::pair<std::vector<Backdrop::Plan>, Vec2>> Backdrop::Placed(std::span<const DrawList::Piece> pieces,
                                                                             const Affine& worldToClip) const {
  const glm::ivec2 screen{Screen::width, Screen::height};
  if (screen != composedScreen_ || worldToClip.x != composedView_.x || worldToClip.y != composedView_.y) {
    return std::nullopt;
  }
  // The view's corner on the composed pictures, in their pixels.
  const Vec2 slide = (worldToClip.origin - composedView_.origin) / 2.f * Vec2(screen);
  const Vec2 at = Vec2(margin_) - slide;
  const Vec2 corner = glm::round(at);
  if (glm::any(glm::lessThan(corner, Vec2(0))) || glm::any(glm::greaterThan(corner + Vec2(screen), Vec2(size_)))) {
    return std::nullopt;
  }

  // Every piece in view that was composed must look as it did, and every one composed that lies well inside the view
  // must still be there.
  const Rect inside{corner + 1.f, corner + Vec2(screen) - 1.f};
  std::vector<Plan> plans;
  for (const Run& run : runs_) {
    const auto first =
        std::ranges::partition_point(pieces, [&](const DrawList::Piece& piece) { return piece.key < run.first; });
    const auto end =
        std::ranges::partition_point(pieces, [&](const DrawList::Piece& piece) { return !(run.last < piece.key); });
    std::optional<Plan> plan = Walk<Plan>(
        pieces, std::size_t(first - pieces.begin()), std::size_t(end - pieces.begin()),
        [&](std::size_t i) -> std::optional<bool> {
          const DrawList::Piece& piece = pieces[i];
          const auto member = run.members.find({piece.key.serial, piece.key.place});
          if (member == run.members.end()) return false;
          if (!(member->second.look == Look{piece.tile, piece.toWorld, piece.color, piece.glow})) return std::nullopt;
          return true;
        },
        false);
    if (!plan) continue;
    std::size_t expected = 0;
    for (const auto& [identity, member] : run.members) expected += member.pixels.Overlaps(inside);
    if (plan->members.size() < expected) continue;
    plan->run = std::size_t(&run - runs_.data());
    plans.push_back(std::move(*plan));
  }
  return std::pair(std::move(plans), at);
}

void Backdrop::Compose(std::span<const DrawList::Piece> pieces, const std::vector<Plan>& plans,
                       const Affine& worldToClip) {
  composedView_ = worldToClip;
  composedScreen_ = {Screen::width, Screen::height};
  margin_ = glm::ivec2(glm::round(Vec2(composedScreen_) * kMargin));
  size_ = composedScreen_ + 2 * margin_;
  runs_.clear();
  // The margins lie evenly about the view, so the composed pictures' clip space is the view's, shrunk.
  const Vec2 shrink = Vec2(composedScreen_) / Vec2(size_);
  const Affine toComposed{{shrink.x, 0}, {0, shrink.y}, {0, 0}};

  cells_ = (size_ + kCell - 1) / kCell;
  const glm::ivec2 cells = cells_;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const Plan& plan = plans[k];
    Run& run = runs_.emplace_back(Run{.first = pieces[plan.members.front()].key,
                                      .last = pieces[plan.members.back()].key,
                                      .glows = pieces[plan.members.front()].glow,
                                      .box = {},
                                      .touched = {},
                                      .opaque = {},
                                      .members = {}});
    // What lies beyond the view in the run's range is taken into it, but for what is in view and not a member.
    std::unordered_set<Identity, Hash> others;
    for (const std::vector<std::size_t>* outside : {&plan.before, &plan.after}) {
      for (const std::size_t i : *outside) others.insert({pieces[i].key.serial, pieces[i].key.place});
    }
    DrawList list(toComposed * worldToClip, [&](const DrawList::Piece& piece) {
      return Within(piece.key, run.first, run.last) && !piece.onCamera && piece.glow == run.glows &&
             !others.contains({piece.key.serial, piece.key.place});
    });
    // Its own picture holds only what its members cover.
    const Vec2 composedSize(size_);
    const auto toPixels = [&](Vec2 clip) { return (clip + 1.f) / 2.f * composedSize; };
    std::optional<Rect> reach;
    for (const DrawList::Piece& piece : list.Pieces()) {
      const Rect pixels{toPixels(piece.area.min), toPixels(piece.area.max)};
      reach = reach ? Rect{glm::min(reach->min, pixels.min), glm::max(reach->max, pixels.max)} : pixels;
    }
    if (!reach) reach = Rect{{0, 0}, {1, 1}};
    run.box = {glm::max(glm::floor(reach->min), Vec2(0)), glm::min(glm::ceil(reach->max), composedSize)};
    const glm::ivec2 boxSize = glm::max(glm::ivec2(run.box.Size()), glm::ivec2(1));
    for (DrawList::Batch& batch : list.batches) {
      for (DrawList::Quad& quad : batch.quads) {
        for (DrawList::Vertex& vertex : quad) {
          vertex.position = (toPixels(vertex.position) - run.box.min) / Vec2(boxSize) * 2.f - 1.f;
        }
      }
    }

    if (targets_.size() <= k) targets_.push_back(std::make_unique<Target>());
    Target& target = *targets_[k];
    if (std::exchange(target.size, boxSize) != boxSize) {
      target.texture.Fill(boxSize.x, boxSize.y, GL_RGBA, nullptr);
      // Drawn pixel for pixel.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture.Id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, boxSize.x, boxSize.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    pass_.Compose(list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    std::vector<bool>& touched = run.touched;
    std::vector<bool>& opaque = run.opaque;
    touched.resize(std::size_t(cells.x) * std::size_t(cells.y));
    opaque.resize(touched.size());
    for (const DrawList::Piece& piece : list.Pieces()) {
      const Rect pixels{toPixels(piece.area.min), toPixels(piece.area.max)};
      run.members.emplace(Identity{piece.key.serial, piece.key.place},
                          Member{{piece.tile, piece.toWorld, piece.color, piece.glow}, pixels});
      const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(pixels.min / float(kCell))), glm::ivec2(0), cells);
      const glm::ivec2 to = glm::clamp(glm::ivec2(glm::floor(pixels.max / float(kCell))) + 1, glm::ivec2(0), cells);
      for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) touched[std::size_t(y) * cells.x + x] = true;
      }
      if (!piece.IsOpaque() || !piece.IsUpright()) continue;
      // The squares wholly inside it, a pixel in from its edge, which filtering may soften.
      const glm::ivec2 inFrom = glm::max(glm::ivec2(glm::ceil((pixels.min + 1.f) / float(kCell))), glm::ivec2(0));
      const glm::ivec2 inTo = glm::min(glm::ivec2(glm::floor((pixels.max - 1.f) / float(kCell))), cells);
      for (int y = inFrom.y; y < inTo.y; ++y) {
        for (int x = inFrom.x; x < inTo.x; ++x) opaque[std::size_t(y) * cells.x + x] = true;
      }
    }
  }

  // Pictures no run uses any more are let go.
  targets_.resize(std::max(plans.size(), std::size_t{1}));
}

DrawList::Layers Backdrop::LayersAt(const std::vector<Plan>& plans, std::size_t pieces, Vec2 corner) const {
  const Vec2 screen(composedScreen_);
  // A run is drawn only in the squares that its members touch and that no opaque member of a later one drawn fills.
  std::vector<std::vector<Rect>> covers(plans.size());
  std::vector<bool> hidden(std::size_t(cells_.x) * std::size_t(cells_.y));
  for (std::size_t k = plans.size(); k-- > 0;) {
    const Run& run = runs_[plans[k].run];
    std::vector<bool> shown = run.touched;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      shown[i] = shown[i] && !hidden[i];
      hidden[i] = hidden[i] || run.opaque[i];
    }
    // Runs of squares along each row, joined with the same run in the row below.
    std::vector<Rect>& cover = covers[k];
    for (int y = 0; y < cells_.y; ++y) {
      for (int x = 0; x < cells_.x; ++x) {
        if (!shown[std::size_t(y) * cells_.x + x]) continue;
        int end = x;
        while (end < cells_.x && shown[std::size_t(y) * cells_.x + end]) ++end;
        const Rect box{Vec2(x, y) * float(kCell), glm::min(Vec2(end, y + 1) * float(kCell), Vec2(size_))};
        const auto above = std::ranges::find_if(cover, [&](const Rect& other) {
          return other.min.x == box.min.x && other.max.x == box.max.x && other.max.y == box.min.y;
        });
        above == cover.end() ? cover.push_back(box) : void(above->max.y = box.max.y);
        x = end;
      }
    }
  }
  DrawList::Layers layers;
  std::vector<std::size_t>& order = layers.order;
  std::size_t next = 0;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const Plan& plan = plans[k];
    const Run& run = runs_[plan.run];
    const auto vertex = [&](Vec2 pixel) {
      return DrawList::Vertex{(pixel - corner) / screen * 2.f - 1.f, (pixel - run.box.min) / run.box.Size(), kWhite};
    };
    DrawList::Layers::Picture& picture = layers.pictures.emplace_back(
        DrawList::Layers::Picture{.texture = &targets_[plan.run]->texture, .glows = run.glows});
    for (const Rect& box : covers[k]) {
      const Rect shown{glm::max(glm::max(corner, box.min), run.box.min),
                       glm::min(glm::min(corner + screen, box.max), run.box.max)};
      if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) continue;
      picture.quads.push_back({vertex(shown.min), vertex({shown.max.x, shown.min.y}), vertex(shown.max),
                               vertex({shown.min.x, shown.max.y})});
    }
    for (; next < plan.first; ++next) order.push_back(next);
    order.insert(order.end(), plan.before.begin(), plan.before.end());
    order.push_back(DrawList::Layers::Of(k));
    order.insert(order.end(), plan.after.begin(), plan.after.end());
    next = std::max(next, plan.end);
  }
  for (; next < pieces; ++next) order.push_back(next);
  return layers;
}
