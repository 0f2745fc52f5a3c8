/*
 * Hands the canvas a sprite, or a shared white square scaled to a size, under the object's world
 * transform.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/drawing.h"
#include "engine/world/describe.h"

namespace {

std::shared_ptr<const Sprite> WhiteSquare() {
  // Built on the first call and shared afterwards by the rectangles.
  static const auto kSquare = [] {
    auto square = std::make_shared<Sprite>();
    square->bounds = {{-0.5f, -0.5f}, {0.5f, 0.5f}};
    square->tiles = {{.area = square->bounds, .opaque = true}};
    return square;
  }();
  return kSquare;
}

}  // namespace

DESCRIBE(SpriteRenderer, Renderer) { FIELD(sprite); }
DESCRIBE(RectangleRenderer, SpriteRenderer) { FIELD(size); }

Rect SpriteRenderer::WorldBounds() const { return Transformed(sprite ? sprite->bounds : Rect{}, object->ToWorld()); }

void SpriteRenderer::Submit(Canvas& canvas) const {
  if (sprite) canvas.Paint(*sprite, object->ToWorld(), {});
}

void RectangleRenderer::Submit(Canvas& canvas) const {
  // The size applies before the object's own transform: with a size of 3 by 2, the corner (.5, .5)
  // becomes (1.5, 1) in object space.
  canvas.Paint(*WhiteSquare(), object->ToWorld() * Affine::From({}, 0, size), {});
}
