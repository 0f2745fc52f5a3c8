/*
 * Controls where objects stand from frame to frame: itemZ and blockZ set a local depth through the
 * same clamp, and itemFollow copies chosen axes of another object's position.
 */
#include "core/items/placement.h"

#include "core/input/input_manager.h"
#include "engine/world/describe.h"

DESCRIBE(itemZ, Component) {
  FIELD(moveable);
  FIELD(offsetY);
}

DESCRIBE(blockZ, Component) { FIELD(z); }

DESCRIBE(itemFollow, Component) {
  FIELD(objectToFollow);
  FIELD(followX);
  FIELD(followY);
  FIELD(followZ);
  FIELD(offset);
}

namespace {

void SetLocalDepth(Object& object, float z) {
  // A depth below the pointer's is raised to it.
  object.SetLocalPosition(Vec3(Vec2(object.LocalPosition()), std::max(z, InputManager::kPointerZ)));
}

}  // namespace

void itemZ::SetZfromY() const { SetLocalDepth(*object, object->LocalPosition().y + offsetY); }

void itemZ::OnLateFrame() {
  if (moveable) SetZfromY();
}

void blockZ::OnLateFrame() { SetLocalDepth(*object, z); }

void itemFollow::OnFrame() {
  if (!objectToFollow) return;
  const Vec3 own = object->Position();
  // A leader at (5, 5, 0) and an offset of (1, 2, 0) give (6, 3, 0).
  const Vec3 glued = objectToFollow->Position() + offset * Vec3(1, -1, 1);
  object->SetPosition(Vec3(followX ? glued.x : own.x, followY ? glued.y : own.y, followZ ? glued.z : own.z));
}
