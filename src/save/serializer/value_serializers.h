#pragma once

#include "engine/world/type.h"

class SaveGameManager;

// The plug-ins for what is not saved member by member: vectors, turns, colours, and references to objects and
// components. Each value becomes a few simple items.
namespace ValueSerializers {

bool Serves(const Type& type);
// Without `ids` no reference can be saved, and every one reads as nothing. Load throws when the items do not fit.
Value::List Save(const Type& type, const Value& value, const SaveGameManager* ids);
Value Load(const Type& type, const Value::List& items, const SaveGameManager* ids);

// The object's components whose class is exactly that one, in order.
std::vector<Ref<Component>> ComponentsOfClass(Ref<Object> object, const Type& type);

}  // namespace ValueSerializers
