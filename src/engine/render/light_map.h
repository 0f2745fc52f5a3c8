#pragma once

#include <span>
#include <vector>

#include "engine/render/gl.h"
#include "engine/world/object.h"

// A small picture of the light in view. Its colour multiplies what is lit; its alpha is the glow of the air, which is
// added first.
class LightMap {
 public:
  LightMap();
  ~LightMap();

  // Draws it anew when its lamps, casters or view have changed. Told to, it also tells where in the view its texels
  // have come out visibly different from what the picture on screen shows, in clip space. Leaves no framebuffer
  // bound, nor its viewport. Allowed to wait, a change that follows one drawn in the frame before waits for the next
  // frame, so that a light that changes all the time is drawn again at half the display's pace.
  std::vector<Rect> Draw(const Affine& worldToClip, bool tellChanges, bool mayWait = false);
  // The picture has been drawn again in these places, in clip space, with the light map as it is now.
  void Shown(std::span<const Rect> places);
  const GlTexture& Texture() const { return texture_; }

 private:
  struct Lamp;
  struct Vertex {
    Vec2 position;
    Vec2 fromLight;   // in radii
    Vec2 fromShadow;  // in the shadow's radii
    Color color;      // the alpha is the halo
    float shadowRow, shadowDepth;

    bool operator==(const Vertex&) const = default;
  };
  using Quad = std::array<Vertex, 4>;

  static std::vector<Lamp> LitLamps();
  void Gather(const Affine& worldToClip);
  void Paint();
  // True when the texture was made anew.
  bool BindTarget();
  void ReadTexels();
  std::vector<Rect> ChangedTexels() const;

  GlProgram ambientProgram_, plainProgram_, shadowedProgram_, shadeProgram_;
  GlQuads quads_{2, 2, 2, 4, 2};
  GlTexture texture_, shadowTexture_;
  GLuint framebuffer_ = 0;
  glm::ivec2 size_{};

  std::vector<Quad> plain_, shadowed_, drawn_;
  std::vector<std::uint8_t> shadows_, drawnShadows_;
  // As drawn last, and as the picture on screen shows them, give or take an unseen change; each only when known.
  // The picture may show the texture as it is without anyone having read it.
  std::vector<std::uint8_t> texels_, shown_;
  bool texelsKnown_ = false, shownKnown_ = false, shownIsTexture_ = false;
  bool paintedLast_ = false;  // in the last Draw
};
