#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/gl.h"
#include "engine/render/gui.h"

struct ImGuiContext;

// Paints lines, boxes and text over the picture with Dear ImGui, in pixels from the top-left corner.
class GuiPass {
 public:
  struct Outline {
    Polygon points;
    Color color;

    bool operator==(const Outline&) const = default;
  };

  GuiPass();
  ~GuiPass();

  void Draw(std::span<const Outline> outlines, std::span<const Gui::Element> elements);

 private:
  ImGuiContext* context_;
  GlProgram program_;
  GlQuads quads_{2, 2, 4};
  GlTexture font_;
};
