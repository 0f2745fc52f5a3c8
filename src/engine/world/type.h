#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/name_map.h"
#include "engine/world/sequence.h"
#include "engine/world/value.h"

// A component or record by its whole class, as the registry needs it to reach the members.
struct Instance {
  const Type* type;
  void* address;

  static Instance Of(Component& component);
  static Instance Of(const Value::Record& record) { return {record.type, record.instance.get()}; }
  // The address of the part of it that is a `base`.
  void* AddressAs(const Type& base) const;
};

struct Member {
  std::string name;
  const Type* owner = nullptr;
  const Type* type = nullptr;
  bool isData = false;         // level data can set it, and a copy of the object takes it over
  bool serializeThis = false;  // checkpoints store it
  bool isProperty = false;
  bool isStatic = false;
  int priority = 100;  // lower is stored first
  std::function<Value(void* owner)> get;
  std::function<void(void* owner, const Value&)> set;  // empty when it can only be looked at

  Value Get(Instance instance) const { return get(instance.AddressAs(*owner)); }
  // Throws when the value does not fit.
  void Set(Instance instance, const Value& value) const { set(instance.AddressAs(*owner), value); }
};

// A step of a state, as StateMachine calls it. One that is a sequence is started and hands back its run.
using StateStep = SequenceHandle (*)(Component&);
struct StateSteps {
  int state = 0;
  std::string_view name;
  StateStep enter = nullptr, update = nullptr, exit = nullptr;
};

// What the registry knows of a type. See describe.h for how a class gets one.
struct Type {
  enum class Kind {
    Bool,
    Int,
    Long,
    Float,
    Double,
    String,
    Bytes,
    Enum,
    Vec2,
    Vec3,
    Color,
    List,
    Map,
    Record,
    Object,
    Component
  };

  Kind kind = Kind::Record;
  std::string name;

  const Type* key = nullptr;      // of a map
  const Type* element = nullptr;  // of a list or map
  bool isArray = false;           // a list whose length is fixed
  NameMap<int> enumerators;

  const Type* base = nullptr;
  void* (*toBase)(void*) = nullptr;
  std::vector<Member> members;  // its own, without those of its bases
  // Stored members that it no longer has, which checkpoints of older builds hold. Only their names and types count.
  std::vector<Member> retiredMembers;
  NameMap<std::function<void(Component&, const Value&)>> messages;
  std::vector<StateSteps> states;
  bool dontStore = false;  // checkpoints leave out components of this class and of those derived from it
  // Checkpoints hold its marked members alone, and not whether it is enabled; derived classes inherit that too.
  bool doNotSerializePublic = false;
  // Of a component class: the frame steps it has of its own, one bit for each. A class without a description has all.
  unsigned frameSteps = ~0u;
  // Of a component class: whether it hears of the triggers that its object's colliders meet. A class without a
  // description does.
  bool hearsTriggers = true;
  // Null for an abstract class.
  std::unique_ptr<Component> (*makeComponent)() = nullptr;
  std::shared_ptr<void> (*makeRecord)() = nullptr;

  bool IsA(const Type& other) const;
  bool IsDontStore() const { return dontStore || (base && base->IsDontStore()); }
  // Searches the bases too.
  const Member* FindMember(std::string_view memberName) const;
  // Those of the bases first.
  std::vector<const Member*> AllMembers() const;
  // Empty for a number that has no name.
  std::string_view EnumeratorName(int number) const;

  // Null when no type has that name. Lists and maps are known once a description has used them.
  static const Type* Find(std::string_view name);
  // The one entry of a class or enumeration; it is blank until its description has run.
  static Type& OfClass(const std::type_info& info);
  static const Type& Simple(Kind kind);
  static const Type& ListOf(const Type& element);
  static const Type& ArrayOf(const Type& element);
  static const Type& MapOf(const Type& key, const Type& element);
};

// What descriptions are built with.
Type& RegisterClass(const std::type_info& info, std::string_view name, bool isComponent);
Member& AddMember(Type& type, Member member);
std::string ReadableName(const std::type_info& info);
