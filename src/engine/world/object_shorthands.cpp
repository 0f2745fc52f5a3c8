/*
 * Registers the keys that set an object's own fields and its place, all in stage Place, so that
 * they run after the room is set and before any component or child gets its values.
 */
#include "engine/world/object_builder.h"

namespace {

// [x, y] keeps the z that is there.
Vec3 ReadOver(Vec3 present, const DataNode& value) {
  return value.Items().size() == 2 ? Vec3(value.AsVec2(), present.z) : value.AsVec3();
}

}  // namespace

SHORTHAND(tag, Place) { builder.object->tag = value.Text(); }
SHORTHAND(active, Place) { builder.object->SetActive(value.Bool()); }

SHORTHAND(layer, Place) {
  if (value.Int() < 0 || value.Int() > 31) value.Fail("expected a layer from 0 to 31");
  builder.object->layer = value.Int();
}

// A world place found through the room, where `position` counts from the parent.
SHORTHAND(at, Place) {
  builder.object->SetPosition(builder.WorldPoint(value));
  builder.NoteNumbers(builder.object, value);
}
SHORTHAND(position, Place) {
  builder.object->SetLocalPosition(ReadOver(builder.object->LocalPosition(), value));
  builder.NoteNumbers(builder.object, value);
}
SHORTHAND(z, Place) { builder.object->SetLocalPosition({Vec2(builder.object->LocalPosition()), value.Float()}); }
SHORTHAND(rotation, Place) { builder.object->SetLocalRotation(value.Float()); }

// A z that is not given becomes 1, whatever was there: 2 gives (2, 2, 1).
SHORTHAND(scale, Place) {
  builder.object->SetLocalScale(value.IsScalar() ? Vec3(value.Float(), value.Float(), 1) : ReadOver(Vec3(1), value));
}
