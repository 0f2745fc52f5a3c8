#pragma once

#include <map>

#include "engine/base/math.h"
#include "engine/render/gl.h"
#include "engine/render/page_textures.h"

class DrawList;
struct Grade;

// Paints a draw list, lit and graded, in one pass.
class SpritePass {
 public:
  // Only the pieces that reach into `within`, in clip space.
  void Draw(const DrawList& list, const GlTexture& lightMap, const Grade& grade, const Rect& within);
  // Unlit and ungraded, into the framebuffer bound, as a picture to be lit when it is drawn.
  void Compose(const DrawList& list);

 private:
  void DrawBatches(const DrawList& list, const Grade& grade, const Rect& within, bool lit);
  void UseProgramFor(const Grade& grade, bool glows);

  std::map<std::string, GlProgram> programs_;  // by their defines
  GlQuads quads_{2, 2, 4};
  PageTextures textures_;
};
