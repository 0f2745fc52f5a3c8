/*
 * Applies a snapshot to the loaded level in four steps, which LevelLoader calls in this order:
 * objects, components, deferred values, notification. The objects are matched by id through ids_,
 * which also resolves references while the blocks are read. RestoreComponents sets plain values at
 * once and leaves places and references in deferred_, which AssignDeferred can run through
 * repeatedly. Objects and components may vanish between the steps, so each step looks them up or
 * tests them again.
 */
#include "save/level_rebuild.h"

#include <unordered_set>

#include "engine/base/log.h"
#include "engine/world/codec.h"
#include "engine/world/world.h"
#include "save/component_blocks.h"
#include "save/serializer/stored_types.h"
#include "save/serializer/value_serializers.h"

namespace {

// Re-created objects wait in a row, far from everything, until their data moves them.
constexpr Vec3 kFirstPlace{2000, 2000, 2000};
// The first object made stands at x = 2000, the second at 2050, the third at 2100.
constexpr float kPlaceStep = 50;

// Values that wait until the components have their other data: vectors, rotations and references
// to objects or components.
bool IsDeferred(const Type& type) {
  using enum Type::Kind;
  return type.kind == Vec3 || type.kind == Object || type.kind == Component || &type == &TypeOf<Quaternion>();
}

// Destroys the last ones or adds new ones until the object has that many.
std::vector<Ref<Component>> RequireComponents(Ref<Object> object, const Type& type, std::size_t count) {
  std::vector<Ref<Component>> components = ValueSerializers::ComponentsOfClass(object, type);
  for (; components.size() > count; components.pop_back()) {
    // One that is already gone just leaves the list.
    if (components.back()) components.back()->DestroyNow();
  }
  while (object && components.size() < count) components.push_back(object->Add(type.makeComponent()));
  return components;
}

std::string StoredClass(std::string_view id, std::string_view type) { return fmt::format("{} {}", id, type); }

}  // namespace

// Settled once, before the restore destroys or makes anything.
LevelRebuild::LevelRebuild(LevelData data, const LoadOptions& options)
    : data_(std::move(data)),
      dontDelete_(options.dontDeleteExistingItems || World::First<PreserveObjectWhenLoading>()) {}

// The two sets of classes are filled first because RestoreFlags judges by them. Unknown objects go
// before new ones are made, and flags and parents wait until the missing objects have been made,
// so that a parent can be found whatever its kind.
void LevelRebuild::RestoreObjects() {
  for (const StoredItem& record : data_.StoredObjectNames) {
    for (const auto& [name, present] : record.Components) classesNamed_.insert(name);
  }
  for (const StoredData& block : data_.StoredItems) classesStored_.insert(StoredClass(block.Name, block.Type));
  if (!dontDelete_) DestroyUnknownObjects();
  Vec3 place = kFirstPlace;
  for (const StoredItem& record : data_.StoredObjectNames) {
    // An object that is still there is kept and takes no place in the row.
    if (ids_.GetById(record.Name)) continue;
    Recreate(record, place);
    place.x += kPlaceStep;
  }
  for (const StoredItem& record : data_.StoredObjectNames) RestoreFlags(record);
  for (const StoredItem& record : data_.StoredObjectNames) RestoreParent(record);
}

void LevelRebuild::DestroyUnknownObjects() const {
  std::unordered_set<std::string_view> known;
  for (const StoredItem& record : data_.StoredObjectNames) known.insert(record.Name);
  for (const Ref<UniqueIdentifier>& identifier : ids_.Identifiers()) {
    // An identifier can be empty when an object went after the list was made.
    if (identifier && !known.contains(identifier->Id())) identifier->object->Destroy();
  }
}

// Tries the template first. Without one, or when it fails, an empty object takes its place, so
// that the stored components and children still have something to go to.
void LevelRebuild::Recreate(const StoredItem& record, Vec3 place) {
  if (!record.createEmptyObject && !record.ClassId.empty()) {
    try {
      // Passed as the prepare step, so that the ids are given as part of making the object.
      const auto identify = [&](Ref<Object> made) { Identify(made, record); };
      World::Instantiate(record.ClassId, {.position = place, .rotation = 0, .prepare = identify});
      return;
    } catch (const std::exception& failure) {
      Log::Error("{} cannot be made from its template: {}", record.GameObjectName, failure.what());
    }
  }
  const Ref<Object> made = World::Create("CreatedObject");
  made->SetPosition(place);
  Identify(made, record);
}

void LevelRebuild::Identify(Ref<Object> object, const StoredItem& record) {
  const auto give = [this](Ref<UniqueIdentifier> identifier, const std::string& id) {
    // Marks the object as being restored until NotifyRestored clears it. Objects that were there
    // already do not get the mark.
    identifier->IsDeserializing = true;
    ids_.SetId(identifier, id);
  };
  object->name = record.GameObjectName;
  const Ref<PrefabIdentifier> prefab = object->Find<PrefabIdentifier>();
  // The new identifier replaces any other in its OnCreate and may take over an id there, so the
  // stored id is set after it is added.
  if (!prefab) return give(object->Add<EmptyObjectIdentifier>(), record.Name);

  give(prefab, record.Name);
  // Counts the parts met so far for each class id. With two stored ids for a class id and three
  // such parts in the template, the first two get index 0 and 1 and so the ids; the third gets
  // index 2, finds none and is destroyed, unless existing items are to be kept.
  std::unordered_map<std::string, std::size_t> handedOut;
  for (const Ref<UniqueIdentifier>& part : prefab->Parts()) {
    const std::vector<std::string>* const partIds = record.Children.Find(part->ClassId);
    const std::size_t index = handedOut[part->ClassId]++;
    if (partIds && index < partIds->size()) {
      give(part, (*partIds)[index]);
    } else if (!dontDelete_) {
      part->object->Destroy();  // the stored object had lost this part
    }
  }
}

void LevelRebuild::RestoreFlags(const StoredItem& record) const {
  const Ref<Object> object = ids_.GetById(record.Name);
  if (!object) return;
  // What came with a later build was not taken off in play: a component of a class that the snapshot never names,
  // and any on an object that was made otherwise when the snapshot was taken.
  const bool madeOtherwise = WasMadeOtherwise(record, *object);
  // A component goes if its class is missing from this record but named by another, and the object
  // was not made otherwise. A record without any component names removes nothing.
  for (const Ref<Component>& component : object->Components()) {
    const std::string& name = component->GetType().name;
    const bool isKept =
        record.Components.empty() || record.Components.Contains(name) || !classesNamed_.contains(name) || madeOtherwise;
    // Identifiers stay in any case, for the later steps find the object through them.
    if (!isKept && !component.Is<UniqueIdentifier>()) component->Destroy();
  }
  if (record.setExtraData) {
    object->layer = record.layer;
    object->tag = record.tag;
  }
  object->SetActive(record.Active);
}

// Its record names a class that it lacks, and that the snapshot has no data to add back with: a tap shape of another
// kind, or a part that a later build took off it.
bool LevelRebuild::WasMadeOtherwise(const StoredItem& record, const Object& object) const {
  for (const auto& [name, present] : record.Components) {
    // The transform is not among the components and would look missing on any object. A class with
    // a block is no sign either, since MatchComponents adds it back.
    if (name == TypeOf<Transform>().name || classesStored_.contains(StoredClass(record.Name, name))) continue;
    const auto components = object.Components();
    if (std::ranges::none_of(components, [&](const Ref<Component>& c) { return c->GetType().name == name; }))
      return true;
  }
  return false;
}

void LevelRebuild::RestoreParent(const StoredItem& record) const {
  const Ref<Object> object = ids_.GetById(record.Name);
  const Ref<Object> parent = record.ParentName ? ids_.GetByName(*record.ParentName) : nullptr;
  if (!object || object->Parent() == parent) return;
  // A parent that lies within the object would close a loop, so the object then stays where it is.
  // It also stays when the record names a parent that cannot be found; it becomes a root only when
  // the record names none.
  if (parent ? !parent->IsWithin(object) : !record.ParentName) object->SetParent(parent);
}

// For each block, the component that it fills. All exist before any is filled, so that references find them.
std::vector<Ref<Component>> LevelRebuild::MatchComponents() const {
  const std::vector<StoredData>& blocks = data_.StoredItems;
  std::vector<Ref<Component>> components(blocks.size());
  // Walks the runs of blocks with the same object and class, which the sorting has put side by
  // side. For the blocks A Transform, A Lamp, A Lamp, B Transform, the second run has first = 1
  // and end = 3: A is brought to exactly two Lamps, which go to places 1 and 2.
  for (std::size_t first = 0, end = 0; first < blocks.size(); first = end) {
    const StoredData& block = blocks[first];
    while (end < blocks.size() && blocks[end].Name == block.Name && blocks[end].Type == block.Type) ++end;
    const Ref<Object> object = ids_.GetById(block.Name);
    const Type* const type = ComponentBlocks::FindClass(block.Type);
    // The other blocks keep an empty reference: those of transforms, of unknown classes and of
    // objects that are gone.
    if (object && type && type->makeComponent)
      std::ranges::copy(RequireComponents(object, *type, end - first), components.begin() + first);
  }
  return components;
}

void LevelRebuild::RestoreComponents() {
  const std::vector<Ref<Component>> components = MatchComponents();
  // One reader for all blocks, in stored order, for they share their ids.
  GraphReader reader(&ids_);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const StoredData& block = data_.StoredItems[i];
    // Read even when its object is gone, for later blocks may refer to what it holds.
    std::vector<std::string> leftOut;
    std::optional<std::vector<Assignment>> assignments =
        ComponentBlocks::ReadStored(reader, block.Type, block.Data, leftOut);
    for (const std::string& what : leftOut) {
      const Ref<Object> object = ids_.GetById(block.Name);
      Log::Warning("Left out of the checkpoint, for this build cannot read it: {} of {}: {}", block.Type,
                   object ? object->Path() : block.Name, what);
    }
    // The block as a whole could not be read, so its component keeps its values.
    if (!assignments) continue;
    const Type* const type = ComponentBlocks::FindClass(block.Type);
    for (Assignment& assignment : *assignments) {
      Setter setter{ids_.GetById(block.Name), {}, std::move(assignment)};
      // Set even when the reference is empty. Run then skips the value; with nothing set here it
      // would take the value for one of the transform.
      if (type->makeComponent) setter.component = components[i];
      // Decided by the type of each member, so one component can have values of both sorts.
      if (IsDeferred(*setter.assignment.member->type)) {
        deferred_.push_back(std::move(setter));
      } else {
        setter.Run();
      }
    }
  }
}

void LevelRebuild::AssignDeferred() const {
  // The setters are kept, since LevelLoader runs them twice: right after the components and again
  // before the notification, which puts back what a physics step has moved.
  for (const Setter& setter : deferred_) setter.Run();
}

void LevelRebuild::NotifyRestored() const {
  std::vector<Ref<UniqueIdentifier>> restored;
  for (const StoredItem& record : data_.StoredObjectNames) {
    const Ref<Object> object = ids_.GetById(record.Name);
    if (const Ref<UniqueIdentifier> identifier = object ? UniqueIdentifier::Of(object) : nullptr)
      restored.push_back(identifier);
  }
  // Rank 1 comes before rank 100; equal ranks keep the order of the records.
  std::ranges::stable_sort(restored, {}, [](Ref<UniqueIdentifier> identifier) { return identifier->rank; });
  for (const Ref<UniqueIdentifier>& identifier : restored) {
    // One told earlier may have destroyed this object.
    if (!identifier) continue;
    // Cleared first, so that the object no longer counts as being restored when it is told.
    identifier->IsDeserializing = false;
    identifier->object->NotifyRestored();
  }
}

void LevelRebuild::Setter::Run() const {
  // Drops the value when its object or component has gone since. No component at all means the
  // transform; an empty one means that it is lost.
  if (!object || (component && !*component)) return;
  const auto& [member, value] = assignment;
  // Wraps the object so that its place is set through a described member, like the values of
  // components.
  Transform transform{object};
  try {
    member->Set(component ? Instance::Of(**component) : Instance{member->owner, &transform}, value);
  } catch (const std::exception& failure) {
    // The failure costs this one value; the setters after it still run. The object is tested
    // again, as setting may have destroyed it.
    Log::Error("Serialization error: {} of {}: {}", member->name, object ? object->Path() : "", failure.what());
  }
}
