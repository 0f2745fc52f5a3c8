/*
 * Turns a component into a block of bytes for a save, and a block back into assignments, which
 * pair a member with its new value. Write and Read choose the serializer by the same lookup, so
 * both sides agree on the layout: renderers, cameras and pick colliders have their own, and
 * everything else takes the general path of the graph writer and reader. ReadStored starts from a
 * class name in the save and reports what this build no longer knows instead of failing. Nothing
 * here changes a component while reading; the assignments are left to the caller.
 */
#include "save/component_blocks.h"

#include "engine/physics/pick_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "save/serializer/stored_types.h"

namespace {

struct StoredInformation {
  bool Enabled = true;
  std::vector<std::string> materials;  // always empty: they come from the level's data
};

// The view is orthographic and has no clipping planes: its field is half its height, and the rest is zero.
struct CameraData {
  float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, depth = 0;
};

// A missing name is a mistake in the program and not in the save, hence the logic_error.
// Assignments keep a pointer to the member returned here, so its type must outlive them.
const Member& MemberOf(const Type& type, std::string_view name) {
  const Member* const member = type.FindMember(name);
  if (!member) throw std::logic_error(fmt::format("{} does not describe {}", type.name, name));
  return *member;
}

// Infinity and NaN are refused here, before they can reach a camera's or a collider's size.
float Finite(float number) {
  if (!std::isfinite(number)) throw BadSaveData("a size is not a number");
  return number;
}

// One shared instance serves all components of a type, so the methods are const and keep nothing
// between calls. Deserialize only returns assignments: if a block fails halfway, the component is
// still as it was.
class ComponentSerializer {
 public:
  virtual ~ComponentSerializer() = default;
  virtual Bytes Serialize(GraphWriter& writer, Instance component) const = 0;
  virtual std::vector<Assignment> Deserialize(GraphReader& reader, const Type& type, ByteView block) const = 0;
};

// Its block has an id space of its own.
class SerializeRenderer : public ComponentSerializer {
  Bytes Serialize(GraphWriter&, Instance renderer) const override {
    const StoredInformation stored{MemberOf(*renderer.type, "enabled").Get(renderer).As<bool>()};
    // A fresh writer is used and the caller's is left alone, so the ids in this block do not count
    // in the surrounding graph. Reading has to use a fresh reader for the same reason.
    return GraphWriter().Serialize(TypeOf<StoredInformation>(), ToValue(stored));
  }

  std::vector<Assignment> Deserialize(GraphReader&, const Type& type, ByteView block) const override {
    const auto stored = FromValue<StoredInformation>(GraphReader().Deserialize(TypeOf<StoredInformation>(), block));
    return {{&MemberOf(type, "enabled"), {stored.Enabled}}};
  }
};

class SerializeCamera : public ComponentSerializer {
  Bytes Serialize(GraphWriter& writer, Instance camera) const override {
    const CameraData stored{MemberOf(*camera.type, "orthographicSize").Get(camera).As<float>()};
    return writer.Serialize(TypeOf<CameraData>(), ToValue(stored));
  }

  std::vector<Assignment> Deserialize(GraphReader& reader, const Type& type, ByteView block) const override {
    const auto stored = FromValue<CameraData>(reader.Deserialize(TypeOf<CameraData>(), block));
    // Only this field is read back: a size of 7.58 is written as a fieldOfView of 7.58 and returns
    // unchanged. The other three are ignored.
    return {{&MemberOf(type, "orthographicSize"), {Finite(stored.fieldOfView)}}};
  }
};

// A row of items: whether it is a trigger, which a pick collider never is, and then the named members, with three items
// for a vector.
class SerializePickCollider : public ComponentSerializer {
 public:
  SerializePickCollider(std::initializer_list<std::string_view> members) : members_(members) {}

 private:
  Bytes Serialize(GraphWriter& writer, Instance collider) const override {
    // A box of size (2, 3) and centre (0, 1) that is enabled becomes eight items: false, 2, 3, 0,
    // 0, 1, 0, true.
    Value::List items{{false}};
    for (const std::string_view name : members_) {
      const Value value = MemberOf(*collider.type, name).Get(collider);
      if (const auto* vector = std::get_if<Vec2>(&value.content)) {
        items.insert(items.end(), {{vector->x}, {vector->y}, {0.f}});
      } else {
        items.push_back(value);
      }
    }
    return writer.Serialize(ObjectArrayType(), {items});
  }

  std::vector<Assignment> Deserialize(GraphReader& reader, const Type& type, ByteView block) const override {
    const auto items = reader.Deserialize(ObjectArrayType(), block).As<Value::List>();
    // Skips the trigger flag, whose value is not looked at.
    std::size_t next = 1;
    // Each call takes the next item, so the calls must come in the order of writing. A row that is
    // too short makes at() throw instead of reading past the end.
    const auto number = [&] { return Finite(items.at(next++).As<float>()); };
    std::vector<Assignment> assignments;
    for (const std::string_view name : members_) {
      const Member& member = MemberOf(type, name);
      if (member.type->kind == Type::Kind::Vec2) {
        // The braces matter: they guarantee that the three calls run from left to right, which the
        // arguments of an ordinary call would not. The third number is taken to keep the place in
        // the row, and then dropped.
        assignments.push_back({&member, {Vec2(Vec3{number(), number(), number()})}});
      } else {
        // Only the chosen branch runs, so exactly one item is taken. Any member that is neither a
        // vector nor a float is read as a bool, so a new kind of member needs a branch of its own.
        assignments.push_back(
            {&member, member.type->kind == Type::Kind::Float ? Value{number()} : Value{items.at(next++).As<bool>()}});
      }
    }
    return assignments;
  }

  // These are views and not copies, so the names must live as long as the serializer; string
  // literals do.
  std::vector<std::string_view> members_;
};

// Returns null for a type without a layout of its own. Types are compared by address, so a class
// derived from one of these is not found through its base.
const ComponentSerializer* CustomSerializerFor(const Type& type) {
  static const SerializeRenderer renderer;
  static const SerializeCamera camera;
  // The order of the names is the order of the items in a save. Changing it, or adding a name in
  // the middle, would misread saves that are already written.
  static const SerializePickCollider sphere{"radius", "center", "enabled"};
  static const SerializePickCollider box{"size", "center", "enabled"};
  static const SerializePickCollider capsule{"radius", "center", "height", "enabled"};
  static const std::map<const Type*, const ComponentSerializer*> CustomSerializers{
      {&TypeOf<Ref<SpriteRenderer>>(), &renderer}, {&TypeOf<Ref<RectangleRenderer>>(), &renderer},
      {&TypeOf<Ref<Camera>>(), &camera},           {&TypeOf<Ref<SphereCollider>>(), &sphere},
      {&TypeOf<Ref<BoxCollider>>(), &box},         {&TypeOf<Ref<CapsuleCollider>>(), &capsule}};
  const auto entry = CustomSerializers.find(&type);
  return entry == CustomSerializers.end() ? nullptr : entry->second;
}

}  // namespace

DESCRIBE_RECORD(StoredInformation) {
  STORED(Enabled);
  STORED(materials);
}

DESCRIBE_RECORD(CameraData) {
  STORED(fieldOfView);
  STORED(nearClipPlane);
  STORED(farClipPlane);
  STORED(depth);
}

DESCRIBE_RECORD(Transform) {
  type.StoredProperty(
      "localPosition", [](Transform& self) { return self.object->LocalPosition(); },
      [](Transform& self, Vec3 position) { self.object->SetLocalPosition(position); });
  // The object keeps its turn as an angle in degrees but the save holds a quaternion, so it is
  // converted both ways.
  type.StoredProperty(
      "localRotation", [](Transform& self) { return Quaternion::AboutViewAxis(self.object->LocalRotation()); },
      [](Transform& self, Quaternion turn) { self.object->SetLocalRotation(turn.DegreesAboutViewAxis()); });
  type.StoredProperty(
      "localScale", [](Transform& self) { return self.object->LocalScale(); },
      [](Transform& self, Vec3 scale) { self.object->SetLocalScale(scale); });
}

Bytes ComponentBlocks::Write(GraphWriter& writer, Instance component) {
  const ComponentSerializer* const custom = CustomSerializerFor(*component.type);
  return custom ? custom->Serialize(writer, component) : writer.SerializeForDeserializeInto(component);
}

std::vector<Assignment> ComponentBlocks::Read(GraphReader& reader, const Type& type, ByteView block) {
  const ComponentSerializer* const custom = CustomSerializerFor(type);
  return custom ? custom->Deserialize(reader, type, block) : reader.DeserializeMembers(type, block);
}

// There are three outcomes: assignments and no new entry in leftOut when all was understood,
// assignments with entries when single members were dropped, and nullopt with an entry when the
// whole component has to be skipped. Entries are appended, so one list can serve many components.
// Only NoLongerKnown is caught; other failures go on to the caller.
std::optional<std::vector<Assignment>> ComponentBlocks::ReadStored(GraphReader& reader, std::string_view className,
                                                                   ByteView block, std::vector<std::string>& leftOut) {
  const Type* const type = FindClass(className);
  if (!type) {
    reader.LeaveOut();
    leftOut.push_back(fmt::format("{} is no class of this build", className));
    return std::nullopt;
  }
  try {
    std::vector<Assignment> assignments = Read(reader, *type, block);
    // Has to follow Read, which is what fills the reader's list. A lost member costs only itself,
    // and the other assignments are still returned.
    for (const std::string& member : reader.TakeWhatWasLeftOut()) leftOut.push_back("its member " + member);
    return assignments;
  } catch (const NoLongerKnown& failure) {
    reader.LeaveOut();
    // The result is dropped on purpose: the component is skipped as a whole, and names left in the
    // reader would be reported with the next one.
    reader.TakeWhatWasLeftOut();
    leftOut.emplace_back(failure.what());
    return std::nullopt;
  }
}

const Type* ComponentBlocks::FindClass(std::string_view name) {
  const Type* const type = FindStoredType(name);
  if (!type || type->IsDontStore()) return nullptr;
  // A type that cannot be made as a component is refused even if its name is known. Transform is
  // accepted by name, whether or not it has a makeComponent.
  return type == &TypeOf<Transform>() || type->makeComponent ? type : nullptr;
}
