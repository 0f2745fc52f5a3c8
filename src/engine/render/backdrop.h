#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"

class SpritePass;

// The still pieces of the view: most of a room's picture, in hundreds of small blended tiles. It composes them from
// the back, a few runs of them, each once and unlit into a picture a little larger than the view at the view's scale,
// and the draw list shows each run as one quad in its place, lit as its pieces would have been, for as long as they
// and the scale stay as they are, also while the view slides. A piece that moves among them is drawn under or over the
// run as it was, where nothing of the run lies between. While the view slides the runs go in whole pixels; once the
// view stands between pixels they are composed anew, so that a standing picture is what the pieces would give.
class Backdrop {
 public:
  explicit Backdrop(SpritePass& pass);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // For the sorted pieces in view, once a picture: what stands in for some of them, or none.
  std::optional<DrawList::Layers> Take(std::span<const DrawList::Piece> pieces, const Affine& worldToClip);
  // The picture that the last Take gave differs from the one before by more than the pieces tell.
  bool Changed() const { return changed_; }
  // The pieces that it stood in for last, for telling what a picture holds.
  std::size_t PiecesTaken() const { return taken_; }

 private:
  struct Look {
    const Sprite::Tile* tile;
    Affine toWorld;
    Color color;
    bool glow;

    bool operator==(const Look&) const = default;
  };
  struct Identity {
    int serial;
    std::size_t place;

    bool operator==(const Identity&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Identity& identity) const {
      return std::hash<std::size_t>()(identity.place * 1000003u + std::size_t(identity.serial));
    }
  };
  struct Seen {
    Look look;
    int since;  // the picture since which it has looked so
  };
  // Which of the sorted pieces in view a run stands in for, and which of the others in its range are drawn before it
  // and which after it, by index; the others keep their order, under or over it as they were.
  struct Plan {
    std::size_t first, end;  // the range, from the first member to one past the last
    std::vector<std::size_t> members, before, after;
    float screens;        // of the view that the members cover
    std::size_t run = 0;  // the composed one that it follows
  };
  struct Member {
    Look look;
    Rect pixels;  // on the composed picture
  };
  struct Run {
    DrawList::Key first, last;  // of the first and the last member
    bool glows;
    Rect box;  // what its own picture holds of the composed one, in whole pixels
    // By squares of the composed picture: those that its members touch, and those that its opaque members fill.
    std::vector<bool> touched, opaque;
    std::unordered_map<Identity, Member, Hash> members;
  };
  struct Target {
    GlTexture texture;
    GLuint framebuffer = 0;
    glm::ivec2 size{};

    Target();
    ~Target();
  };

  std::vector<bool> Watch(std::span<const DrawList::Piece> pieces);
  // Of the still pieces, as many runs from the back as can each be drawn as one without changing the picture.
  static std::vector<Plan> PlansFor(std::span<const DrawList::Piece> pieces, const std::vector<bool>& still);
  // The same for those runs composed that still show what their pieces would, with where the view lies on the composed
  // pictures, in their pixels; none when the view has left them.
  std::optional<std::pair<std::vector<Plan>, Vec2>> Placed(std::span<const DrawList::Piece> pieces,
                                                           const Affine& worldToClip) const;
  void Compose(std::span<const DrawList::Piece> pieces, const std::vector<Plan>& plans, const Affine& worldToClip);
  DrawList::Layers LayersAt(const std::vector<Plan>& plans, std::size_t pieces, Vec2 corner) const;
  static float Screens(const std::vector<Plan>& plans);

  SpritePass& pass_;
  std::vector<std::unique_ptr<Target>> targets_;
  // The view that the runs were composed in, and the composed pictures' margins about it and size, in pixels.
  Affine composedView_;
  glm::ivec2 composedScreen_{}, margin_{}, size_{}, cells_{};
  std::vector<Run> runs_;
  std::unordered_map<Identity, Seen, Hash> seen_;
  std::optional<Affine> lastView_;
  int picture_ = 0, lastComposed_ = -1000, standingFor_ = 0;
  std::vector<std::size_t> used_;  // the runs drawn in the last picture
  bool changed_ = false;
  std::size_t taken_ = 0;
};
