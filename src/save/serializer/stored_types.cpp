/*
 * Works out which members of a class are saved and finds types by their stored names. Collect does
 * the choosing once for a class and StoredMembers::Of keeps the result; FindStoredType likewise
 * remembers the names it has found. The rest converts between an angle and a quaternion and
 * supplies the types for null and for mixed arrays.
 */
#include "save/serializer/stored_types.h"

#include <unordered_map>

#include "engine/world/describe.h"

namespace {

struct Nuller {};

StoredMembers Collect(const Type& type) {
  StoredMembers stored;
  bool onlyMarked = false;
  for (const Type* part = &type; part; part = part->base) {
    // The walk goes from the class to its bases and the mark adds up, so one derived class that
    // has it keeps the base's `enabled` from being saved unasked.
    onlyMarked |= part->doNotSerializePublic;
    for (const Member& member : part->retiredMembers) stored.retired.push_back(&member);
    for (const Member& member : part->members) {
      const bool isEnabledFlag = part == &TypeOf<Ref<Component>>() && member.name == "enabled";
      if (member.set && (member.serializeThis || (isEnabledFlag && !onlyMarked)))
        (member.isProperty ? stored.properties : stored.fields).push_back(&member);
    }
  }
  std::ranges::stable_sort(stored.fields, {}, &Member::priority);
  std::ranges::stable_sort(stored.properties, {}, &Member::priority);
  return stored;
}

}  // namespace

REGISTER(Nuller, void);
REGISTER(Quaternion, void);

Quaternion Quaternion::AboutViewAxis(float degrees) {
  const double half = degrees * std::numbers::pi / 360;
  return {.z = static_cast<float>(std::sin(half)), .w = static_cast<float>(std::cos(half))};
}

float Quaternion::DegreesAboutViewAxis() const {
  // At 270 degrees z is about 0.71 and w about -0.71, which gives 270 back; all zeros give 0.
  return static_cast<float>(std::atan2(double{z}, double{w}) * 360 / std::numbers::pi);
}

const Type& NullerType() {
  static const Type& type = TypeOf<Nuller>();
  return type;
}

const Type& ObjectArrayType() {
  static const Type type{.kind = Type::Kind::List, .name = "Object[]", .isArray = true};
  return type;
}

const Type* FindStoredType(std::string_view name) {
  // A restore asks thousands of times, and the registry searches one by one.
  static std::unordered_map<std::string_view, const Type*> known{{ObjectArrayType().name, &ObjectArrayType()}};
  // The map's keys are views into these strings, and a deque does not move its elements when it
  // grows at the end.
  static std::deque<std::string> names;
  if (const auto entry = known.find(name); entry != known.end()) return entry->second;
  const Type* const type = Type::Find(name);
  if (type) known.emplace(names.emplace_back(name), type);
  return type;
}

bool IsSimple(const Type& type) {
  using enum Type::Kind;
  const Type::Kind kind = type.kind;
  return kind == Bool || kind == Int || kind == Long || kind == Float || kind == Double || kind == String ||
         kind == Enum;
}

// Callers may keep the reference while other classes are added, as GraphWriter::WriteMembers does
// when it writes nested objects: an unordered_map does not move its elements when it grows.
const StoredMembers& StoredMembers::Of(const Type& type) {
  static std::unordered_map<const Type*, StoredMembers> known;
  const auto entry = known.find(&type);
  return entry != known.end() ? entry->second : known.emplace(&type, Collect(type)).first->second;
}

const Member* StoredMembers::Find(std::string_view name) const {
  // A live member wins over a retired one of the same name.
  for (const auto* members : {&properties, &fields, &retired}) {
    if (const auto member = std::ranges::find(*members, name, &Member::name); member != members->end()) return *member;
  }
  return nullptr;
}
