#pragma once

#include <vector>

#include "engine/render/gui_pass.h"

class Camera;

// The geometry that the player never sees, for checking a room: the walkable area in green, tap shapes in yellow,
// shadow casters in violet, the children of every "Helpers" and "GlobalHelpers" in blue, and in red whatever a level
// placed by numbers where its room's geometry could have held the place.
struct Overlay {
  std::vector<GuiPass::Outline> outlines;
  std::vector<Gui::Element> labels;

  static Overlay SeenBy(const Camera& camera);
};
