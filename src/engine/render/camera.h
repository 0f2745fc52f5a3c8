#pragma once

#include "engine/world/object.h"

// An orthographic view, centred on its object. The picture is the main camera's; a camera below it shares that picture
// and adds its image effects to it. Screen points are pixels from the bottom-left corner.
class Camera : public Component {
 public:
  // Half the height of the view, in world units.
  float orthographicSize = 7.68f;
  Color backgroundColor = kBlack;

  // Of the active and enabled cameras that are below no other, the one enabled last; a level may have none.
  static Ref<Camera> Main();

  Vec2 HalfSize() const;
  // What it shows of the world, not counting any turn of its object.
  Rect View() const;
  Affine ToScreen() const;
  Vec2 WorldToScreen(Vec2 worldPoint) const { return ToScreen().Point(worldPoint); }
  Vec2 ScreenToWorld(Vec2 screenPoint) const { return ToScreen().Inverse().Point(screenPoint); }

  void OnEnable() override;
  void OnDisable() override;
};
