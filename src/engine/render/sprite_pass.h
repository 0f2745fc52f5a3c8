#pragma once

#include <map>

#include "engine/base/math.h"
#include "engine/render/gl.h"
#include "engine/render/page_textures.h"

class DrawList;
struct Grade;

// Paints a draw list onto the screen. The lit layer goes into two pictures, what is lit and what glows under it over
// the background, which one pass then lights and grades; the unlit layer is graded piece by piece.
class SpritePass {
 public:
  SpritePass();
  ~SpritePass();

  // `background` as the camera has it, before the grade.
  void Draw(const DrawList& list, const GlTexture& lightMap, const Grade& grade, Color background);

 private:
  const GlProgram& ProgramFor(const std::string& defines, const Grade& grade);
  void BindTargets();

  std::map<std::string, GlProgram> programs_;  // by their defines
  GlQuads quads_{2, 1, 2, 4};
  PageTextures textures_;
  GlTexture litTexture_, glowTexture_;
  GLuint framebuffer_ = 0, depth_ = 0;
  glm::ivec2 size_{};
};
