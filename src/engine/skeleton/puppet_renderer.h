#pragma once

#include "engine/render/renderer.h"

// Shows the skeleton on its object. The animations run on while it is disabled.
class PuppetRenderer : public Renderer {
 public:
  void Submit(Canvas& canvas) const override;
};
