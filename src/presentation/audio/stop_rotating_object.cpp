/*
 * Puts an object's rotation back to 0 and its horizontal scale to positive, settling the debt
 * early when it is disabled.
 */
#include "presentation/audio/stop_rotating_object.h"

#include "engine/world/describe.h"
#include "engine/world/object.h"

void StopRotatingObject::OnLateFrame() { object->OwePlace(this); }

void StopRotatingObject::PlaceOwed() {
  if (object->Rotation() != 0) object->SetRotation(0);
  // Only a mirrored object is written to: a scale of -1 becomes 1, with its size kept.
  if (const Vec3 scale = object->LocalScale(); scale.x < 0) object->SetLocalScale(Vec2(-scale.x, scale.y));
}

void StopRotatingObject::OnDisable() { object->PayOwedPlace(); }

REGISTER(StopRotatingObject, Component);
