/*
 * Keeps the registry in which types are found by class, name or kind. A class gets a blank entry
 * when first mentioned, and its description fills that same entry later, so descriptions can refer
 * to each other in any order. Types are compared by address. To reach a member, an object's
 * address is shifted base by base to the class that owns it.
 */
#include "engine/world/type.h"

#include <cxxabi.h>

#include <typeindex>

#include "engine/world/codec.h"

namespace {

// Filled by descriptions before main, in no particular order.
struct Registry {
  // A deque, since growing at the end leaves its elements in place: bases, elements and the maps
  // below point at them.
  std::deque<Type> types;
  std::unordered_map<std::type_index, Type*> byClass;
  std::map<std::tuple<const Type*, const Type*, bool>, Type*> containers;
};

Registry& GetRegistry() {
  static Registry* const registry = [] {
    auto* fresh = new Registry;
    for (const char* name : {"bool", "int", "long", "float", "double", "string", "bytes", "enum", "Vec2", "Vec3",
                             "Color", "list", "map", "record", "Object"}) {
      // The position is the kind, which Simple relies on: "float" is fourth, at index 3, like
      // Kind::Float. Both lists must keep the same order.
      fresh->types.push_back({.kind = static_cast<Type::Kind>(fresh->types.size()), .name = name});
    }
    return fresh;
  }();
  return *registry;
}

// A container can be asked for before its element's description has given that a name.
void NameContainers() {
  // Entries stand in order of creation, an element before its container, so one pass names the
  // inner list of a list of lists first.
  for (Type& type : GetRegistry().types) {
    if (!type.element) continue;
    type.name = type.key ? fmt::format("Map<{},{}>", type.key->name, type.element->name)
                         : fmt::format("{}<{}>", type.isArray ? "Array" : "List", type.element->name);
  }
}

const Type& Container(const Type* key, const Type& element, bool isArray = false) {
  Type*& container = GetRegistry().containers[{key, &element, isArray}];
  if (!container) {
    container = &GetRegistry().types.emplace_back(
        Type{.kind = key ? Type::Kind::Map : Type::Kind::List, .key = key, .element = &element, .isArray = isArray});
    NameContainers();
  }
  return *container;
}

}  // namespace

void Value::ThrowWrongType() { throw std::invalid_argument("a value has the wrong type"); }

// The cast finds the start of the whole object, which GetType describes; its Component part may
// lie elsewhere in it.
Instance Instance::Of(Component& component) { return {&component.GetType(), dynamic_cast<void*>(&component)}; }

void* Instance::AddressAs(const Type& base) const {
  void* part = address;
  for (const Type* each = type; each != &base; each = each->base) {
    if (!each->base) Value::ThrowWrongType();
    part = each->toBase(part);
  }
  return part;
}

bool Type::IsA(const Type& other) const { return this == &other || (base && base->IsA(other)); }

// A member hides one of the same name in the bases, whereas AllMembers lists both.
const Member* Type::FindMember(std::string_view memberName) const {
  const auto found = std::ranges::find(members, memberName, &Member::name);
  if (found != members.end()) return &*found;
  return base ? base->FindMember(memberName) : nullptr;
}

std::vector<const Member*> Type::AllMembers() const {
  std::vector<const Member*> all = base ? base->AllMembers() : std::vector<const Member*>();
  for (const Member& member : members) all.push_back(&member);
  return all;
}

std::string_view Type::EnumeratorName(int number) const {
  const auto found = std::ranges::find(enumerators, number, &NameMap<int>::Entry::second);
  return found == enumerators.end() ? std::string_view() : found->first;
}

const Type* Type::Find(std::string_view name) {
  const std::deque<Type>& types = GetRegistry().types;
  const auto found = std::ranges::find(types, name, &Type::name);
  // Blank entries have an empty name, so without the second test an empty name could find a class
  // not yet described.
  return found == types.end() || name.empty() ? nullptr : &*found;
}

Type& Type::OfClass(const std::type_info& info) {
  Type*& type = GetRegistry().byClass[info];
  if (!type) type = &GetRegistry().types.emplace_back();
  return *type;
}

const Type& Type::Simple(Kind kind) { return GetRegistry().types[static_cast<std::size_t>(kind)]; }
const Type& Type::ListOf(const Type& element) { return Container(nullptr, element); }
const Type& Type::ArrayOf(const Type& element) { return Container(nullptr, element, /*isArray=*/true); }
const Type& Type::MapOf(const Type& key, const Type& element) { return Container(&key, element); }

Type& RegisterClass(const std::type_info& info, std::string_view name, bool isComponent) {
  Type& type = Type::OfClass(info);
  type.name = name;
  type.kind = isComponent ? Type::Kind::Component : Type::Kind::Record;
  NameContainers();
  return type;
}

// The returned reference holds only until the next member is added, which can move the vector.
Member& AddMember(Type& type, Member member) {
  member.owner = &type;
  return type.members.emplace_back(std::move(member));
}

const Type& DescribeEnum(const std::type_info& info, std::span<const std::string_view> names) {
  Type& type = Type::OfClass(info);
  if (type.kind == Type::Kind::Enum) return type;
  type.kind = Type::Kind::Enum;
  type.name = ReadableName(info);
  for (std::size_t number = 0; number < names.size(); ++number) {
    // The index is the enumerator's number, and an empty name marks a gap: "A", "", "C" gives A 0
    // and C 2.
    if (!names[number].empty()) type.enumerators.Set(names[number], static_cast<int>(number));
  }
  return type;
}

std::string ReadableName(const std::type_info& info) {
  // The demangler allocates with malloc, hence free. It gives null on failure, and then the raw
  // name serves.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                         std::free);
  return name ? name.get() : info.name();
}
