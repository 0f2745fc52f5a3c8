#pragma once

#include <map>
#include <memory>

#include "engine/render/gl.h"

struct TexturePage;

// The texture of each page that has been drawn, for as long as the page lives. The grain of the paper is worked in
// here: it then costs nothing to draw, and moves with the piece that it is on.
class PageTextures {
 public:
  PageTextures();

  // Plain white for no page.
  const GlTexture& Of(const std::shared_ptr<const TexturePage>& page);
  void DropUnused();

 private:
  GlTexture white_;
  std::map<std::weak_ptr<const TexturePage>, GlTexture, std::owner_less<>> textures_;
};
