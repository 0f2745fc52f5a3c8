/*
 * Decides which identifier speaks for an object, what a checkpoint stores of it, and which
 * identifiers belong to a template's object. The choice made in Of is what the listing of
 * identifiers, the parts of a template and the replacement in OnCreate all rest on.
 */
#include "save/identifiers.h"

#include "engine/world/describe.h"
#include "engine/world/world.h"
#include "save/guid.h"

namespace {

// Counts 2 for a PrefabIdentifier, which is a StoreInformation as well, 1 for any other
// StoreInformation and 0 for a plain identifier.
int Specificity(Ref<UniqueIdentifier> identifier) {
  return identifier.Is<PrefabIdentifier>() + identifier.Is<StoreInformation>();
}

// Naming a base class takes in the classes derived from it.
bool Names(const std::vector<std::string>& classes, const Type& component) {
  for (const Type* type = &component; type; type = type->base) {
    if (std::ranges::count(classes, type->name) > 0) return true;
  }
  return false;
}

void CollectParts(Ref<Object> parent, std::vector<Ref<UniqueIdentifier>>& parts) {
  for (const Ref<Object>& child : parent->Children()) {
    const Ref<UniqueIdentifier> identifier = UniqueIdentifier::Of(child);
    // Skips the whole branch, whose identifiers are parts of that other one. An object without an
    // identifier is still searched below.
    if (identifier.Is<PrefabIdentifier>()) continue;
    if (identifier) parts.push_back(identifier);
    CollectParts(child, parts);
  }
}

}  // namespace

DESCRIBE(UniqueIdentifier, Component) {
  type.DontStore();
  FIELD(ClassId);
  FIELD(rank);
  FIELD(isAuthored);
}

DESCRIBE(StoreInformation, UniqueIdentifier) {
  FIELD(StoreAllComponents);
  FIELD(Components);
  FIELD(leftOut);
}

REGISTER(PrefabIdentifier, StoreInformation);
REGISTER(EmptyObjectIdentifier, StoreInformation);
REGISTER(PreserveObjectWhenLoading, Component);

const std::string& UniqueIdentifier::Id() {
  if (id_.empty()) id_ = Guid::New();
  return id_;
}

Ref<UniqueIdentifier> UniqueIdentifier::Of(Ref<Object> object) {
  Ref<UniqueIdentifier> best;
  for (const Ref<UniqueIdentifier>& identifier : object->GetAll<UniqueIdentifier>()) {
    const bool isCopyOfAuthored = identifier->isAuthored && identifier->id_.empty();
    // With >= the later of two equally specific ones wins.
    if (!isCopyOfAuthored && (!best || Specificity(identifier) >= Specificity(best))) best = identifier;
  }
  return best;
}

std::vector<Ref<UniqueIdentifier>> UniqueIdentifier::AllIdentifiers() {
  std::vector<Ref<UniqueIdentifier>> all;
  for (const Ref<Object>& object : World::AllObjects()) {
    if (const Ref<UniqueIdentifier> identifier = Of(object)) all.push_back(identifier);
  }
  return all;
}

// An object has one identifier, which takes over the id of those it replaces.
void UniqueIdentifier::OnCreate() {
  // The identifier that loses leaves the work to the one that counts.
  if (Of(object) != this) return;
  for (const Ref<UniqueIdentifier>& other : object->GetAll<UniqueIdentifier>()) {
    if (other == this) continue;
    // Reads the field, not Id(), which would make up a new id for the other. An id of its own is
    // kept; otherwise the first one found is taken.
    if (id_.empty()) id_ = other->id_;
    other->DestroyNow();
  }
}

bool StoreInformation::Stores(const Type& component) const {
  // A class named in both lists is not stored, for leftOut wins.
  return !component.IsDontStore() && (StoreAllComponents || Names(Components, component)) && !Names(leftOut, component);
}

std::vector<Ref<UniqueIdentifier>> PrefabIdentifier::Parts() const {
  std::vector<Ref<UniqueIdentifier>> parts;
  CollectParts(object, parts);
  return parts;
}
