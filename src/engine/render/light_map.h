#pragma once

#include <vector>

#include "engine/render/gl.h"
#include "engine/world/object.h"

// A small picture of the light in view. Its colour multiplies what is lit; its alpha is the glow of the air, which is
// added first.
class LightMap {
 public:
  LightMap();
  ~LightMap();

  // Leaves the context's own framebuffer bound, but not its viewport.
  void Draw(const Affine& worldToClip);
  const GlTexture& Texture() const { return texture_; }

 private:
  struct Lamp;
  struct Vertex {
    Vec2 position;
    Vec2 fromLight;   // in radii
    Vec2 fromShadow;  // in the shadow's radii
    Color color;      // the alpha is the halo
    float shadowRow, shadowDepth;
  };
  using Quad = std::array<Vertex, 4>;

  static std::vector<Lamp> LitLamps();
  void Gather(const Affine& worldToClip);
  void BindTarget();

  GlProgram ambientProgram_, plainProgram_, shadowedProgram_, shadeProgram_;
  GlQuads quads_{2, 2, 2, 4, 2};
  GlTexture texture_, shadowTexture_;
  GLuint framebuffer_ = 0;
  glm::ivec2 size_{};

  std::vector<Quad> plain_, shadowed_;
  std::vector<std::uint8_t> shadows_;
};
