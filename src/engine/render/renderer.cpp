/*
 * Keeps the set of enabled renderers up to date and measures what an object and its children
 * paint. For measuring, the renderers submit their pieces to a canvas that only collects corners,
 * so the bounds follow the same code as the drawing.
 */
#include "engine/render/renderer.h"

#include "engine/assets/drawing.h"
#include "engine/render/material.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(Renderer, Component) {
  FIELD(material);
  FIELD(color);
  FIELD(multiply);
  FIELD(glow);
  FIELD(order);
}
REGISTER(Unlit, Component);

void Renderer::OnEnable() { LiveSet<Renderer>::Join(this); }

void Renderer::OnDisable() { LiveSet<Renderer>::Leave(this); }

namespace {

class Bounds final : public Canvas {
 public:
  std::vector<Vec2> corners;

  void Paint(const Sprite& sprite, const Affine& toWorld, const Style&) override {
    // Each corner is transformed by itself, because a turned sprite no longer lines up with the
    // axes.
    for (const Vec2 corner : sprite.bounds.Outline()) corners.push_back(toWorld.Point(corner));
  }
  // Everything counts, in the view or not.
  bool MayShow(const Affine&, float) const override { return true; }
};

void Submit(const Object& object, Bounds& bounds) {
  // An inactive object ends the walk here, so its children are not measured either.
  if (!object.IsActive()) return;
  for (const Ref<Renderer>& renderer : object.GetAll<Renderer>()) {
    if (renderer->IsEnabled()) renderer->Submit(bounds);
  }
  for (const Ref<Object>& child : object.Children()) Submit(*child, bounds);
}

}  // namespace

std::optional<Rect> PaintedBounds(Ref<Object> object) {
  Bounds bounds;
  Submit(*object, bounds);
  if (bounds.corners.empty()) return std::nullopt;
  return Rect::Around(bounds.corners);
}
