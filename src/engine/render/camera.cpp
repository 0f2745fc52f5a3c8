/*
 * Turns an orthographic camera's position, turn and size into the mapping from world units to
 * screen pixels, and picks the main camera from the live set that cameras join when enabled and
 * leave when disabled.
 */
#include "engine/render/camera.h"

#include "engine/platform/application.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(Camera, Component) {
  FIELD(orthographicSize);
  FIELD(backgroundColor);
}

Ref<Camera> Camera::Main() {
  Ref<Camera> main;
  for (Camera* camera : LiveSet<Camera>::All()) {
    const Ref<Object> parent = camera->object->Parent();
    if (!parent || !parent->FindAbove<Camera>()) main = camera;
  }
  return main;
}

Vec2 Camera::HalfSize() const { return {orthographicSize * Screen::Aspect(), orthographicSize}; }

Rect Camera::View() const {
  const Vec2 center = object->Position();
  return {center - HalfSize(), center + HalfSize()};
}

Affine Camera::ToScreen() const {
  const Vec2 middle = Screen::Size() / 2.f;
  // Read from the right: the camera's position goes to the origin, then comes the turn, the scale
  // and the shift to the middle. With 1080 pixels of height and a half height of 7.5, a unit is
  // 540 / 7.5 = 72 pixels.
  return Affine::From(middle, -object->Rotation(), Vec2(middle.y / orthographicSize)) *
         Affine::From(-Vec2(object->Position()));
}

void Camera::OnEnable() { LiveSet<Camera>::Join(this); }

void Camera::OnDisable() { LiveSet<Camera>::Leave(this); }
