#pragma once

#include <string_view>
#include <vector>

#include "engine/world/type.h"

// A turn as saved data holds it.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion AboutViewAxis(float degrees);
  float DegreesAboutViewAxis() const;
};

// What stands for a null value.
const Type& NullerType();
// An array of simple values of any type, in which a plug-in hands over its items.
const Type& ObjectArrayType();
// Null when no type has that name.
const Type* FindStoredType(std::string_view name);

// Written bare, without a marker or members.
bool IsSimple(const Type& type);

// What is saved of a class, each list in the order of writing.
struct StoredMembers {
  std::vector<const Member*> fields, properties;
  // Only read.
  std::vector<const Member*> retired;

  static const StoredMembers& Of(const Type& type);
  const Member* Find(std::string_view name) const;
  bool IsRetired(const Member& member) const { return std::ranges::find(retired, &member) != retired.end(); }
};
