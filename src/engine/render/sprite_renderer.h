#pragma once

#include <memory>

#include "engine/render/renderer.h"

// Shows a sprite with its pivot on the object.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<const Sprite> sprite;

  // The object's place alone when there is no sprite.
  Rect WorldBounds() const;
  void Submit(Canvas& canvas) const override;
};

// A plain rectangle of the renderer's colour, centred on the object: for fades and masks.
class RectangleRenderer : public SpriteRenderer {
 public:
  Vec2 size{1, 1};

  void Submit(Canvas& canvas) const override;
};
