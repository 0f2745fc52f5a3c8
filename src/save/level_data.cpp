/*
 * Takes a snapshot of the loaded level and turns it into text and back. Take first records the
 * identified objects, then writes the component blocks in an order that reading depends on.
 * FromText checks that order, the ids and the tree of parents, and reads the blocks once as a
 * trial, before anyone gets the data.
 */
#include "save/level_data.h"

#include "engine/base/text.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "save/component_blocks.h"
#include "save/guid.h"
#include "save/save_game_manager.h"
#include "save/serializer/corvel_serializer.h"
#include "save/text_form.h"

DESCRIBE_RECORD(StoredData) {
  STORED(ClassId);
  STORED(Data);
  STORED(Name);
  STORED(Type);
}

DESCRIBE_RECORD(StoredItem) {
  STORED(Active);
  STORED(layer);
  STORED(tag);
  STORED(setExtraData);
  STORED(ChildIds);
  STORED(Children);
  STORED(ClassId);
  STORED(Components);
  STORED(GameObjectName);
  STORED(Name);
  STORED(ParentName);
  STORED(createEmptyObject);
}

DESCRIBE_RECORD(LevelData) {
  STORED(Name);
  STORED(StoredItems);
  STORED(StoredObjectNames);
  STORED(rootObject);
}

namespace {

constexpr int kLayerCount = 32;
constexpr int kMostGenerations = 64;

StoredItem RecordOf(Ref<UniqueIdentifier> identifier) {
  const Ref<Object> object = identifier->object;
  StoredItem record{.Active = object->IsActiveSelf(),
                    .layer = object->layer,
                    .tag = object->tag,
                    .GameObjectName = object->name,
                    .Name = identifier->Id(),
                    .createEmptyObject = identifier.Is<EmptyObjectIdentifier>()};
  if (object->Parent()) record.ParentName = SaveGameManager::GetId(object->Parent());
  record.Components.Set(TypeOf<Transform>().name, true);
  for (const Ref<Component>& component : object->Components()) record.Components.Set(component->GetType().name, true);

  // Sent before any block of the level is written, so what a component changes in answer still
  // gets into the snapshot.
  if (identifier.Is<StoreInformation>()) object->Send("OnSerializing");
  if (const Ref<PrefabIdentifier> prefab = identifier.As<PrefabIdentifier>()) {
    record.ClassId = prefab->ClassId;
    // The ids of one class id stand in the order of Parts(). LevelRebuild hands them out again by
    // that position, so both must walk the parts alike.
    for (const Ref<UniqueIdentifier>& part : prefab->Parts())
      record.Children.FindOrAdd(part->ClassId).push_back(part->Id());
  }
  return record;
}

void StoreComponents(Ref<StoreInformation> store, GraphWriter& writer, std::vector<StoredData>& blocks) {
  Transform transform{store->object};
  // The transform goes through the same filter, sorting and writing as the components. The list
  // points to the local variable, which must outlive the loop below.
  std::vector<Instance> components{{&TypeOf<Transform>(), &transform}};
  for (const Ref<Component>& component : store->object->Components()) components.push_back(Instance::Of(*component));
  std::erase_if(components, [&](Instance component) { return !store->Stores(*component.type); });
  // Components of one class keep their order on the object, since that is how a restore tells them
  // apart.
  std::ranges::stable_sort(components, {}, [](Instance component) -> std::string_view { return component.type->name; });

  for (const Instance component : components) {
    // A component that cannot be written costs its own block; the others are still stored.
    try {
      blocks.push_back({store->ClassId, ComponentBlocks::Write(writer, component), store->Id(), component.type->name});
    } catch (const std::exception& failure) {
      Log::Warning("Failed to serialize data ({}) of {} with error {}", component.type->name, store->object->name,
                   failure.what());
    }
  }
}

// A parent's record stands before those of its children, which rules out loops.
void CheckRecords(const std::vector<StoredItem>& records) {
  // By id: 0 for a record that has been seen but not yet placed, else its depth, counted from 1.
  // The keys point into the records.
  std::unordered_map<std::string_view, int> generations;
  for (const StoredItem& record : records) {
    // A second record with the same id fails at emplace.
    if (!Guid::IsWellFormed(record.Name) || !generations.emplace(record.Name, 0).second)
      throw BadSaveData("an object has no id of its own");
    if (record.layer < 0 || record.layer >= kLayerCount) throw BadSaveData("an object is on no layer");
  }
  for (const StoredItem& record : records) {
    const auto parent = record.ParentName ? generations.find(*record.ParentName) : generations.end();
    // A parent without a record, such as one given by its path, counts like none: the object is of
    // generation 1. Its child is 2, and so on to 64; one deeper is refused. A parent still at 0
    // stands later in the list or is the object itself.
    const int generation = parent == generations.end() ? 1 : parent->second + 1;
    if (parent != generations.end() && (parent->second == 0 || generation > kMostGenerations))
      throw BadSaveData("the objects do not form a tree");
    generations[record.Name] = generation;
  }
}

void CheckBlocks(const std::vector<StoredData>& blocks) {
  const auto place = [](const StoredData& block) { return std::tie(block.Name, block.Type); };
  // Equal neighbours pass, for an object can have several components of one class.
  if (!std::ranges::is_sorted(blocks, {}, place)) throw BadSaveData("the components are out of order");
  // One reader for all blocks, as in a restore, because later blocks may refer to what earlier
  // ones hold. What it reads is dropped; the point is that a damaged block throws here.
  GraphReader reader;
  std::vector<std::string> leftOut;
  for (const StoredData& block : blocks) ComponentBlocks::ReadStored(reader, block.Type, block.Data, leftOut);
}

}  // namespace

LevelData LevelData::Take() {
  const SaveGameManager ids;
  LevelData data{.Name = ToLower(Levels::Name())};
  std::vector<Ref<StoreInformation>> stores;
  for (const Ref<UniqueIdentifier>& identifier : ids.Identifiers()) {
    // An object recorded earlier may have destroyed this one in answer to OnSerializing.
    if (!identifier) continue;
    data.StoredObjectNames.push_back(RecordOf(identifier));
    if (const Ref<StoreInformation> store = identifier.As<StoreInformation>()) stores.push_back(store);
  }

  // The same can befall an object after its own record was made. Sorting asks for the id, so the
  // empty ones go first.
  std::erase_if(stores, [](Ref<StoreInformation> store) { return !store; });
  // By id here and by class in StoreComponents, which together give the order that CheckBlocks
  // demands.
  std::ranges::sort(stores, {}, [](Ref<StoreInformation> store) -> std::string_view { return store->Id(); });
  GraphWriter writer(&ids);
  for (const Ref<StoreInformation>& store : stores) StoreComponents(store, writer, data.StoredItems);
  return data;
}

std::string LevelData::ToText() const { return ToTextForm(CorvelSerializer::Serialize(*this)); }

std::optional<LevelData> LevelData::FromText(std::string_view text) {
  try {
    std::optional<LevelData> data = CorvelSerializer::Deserialize<LevelData>(FromTextForm(text));
    if (data) {
      CheckRecords(data->StoredObjectNames);
      CheckBlocks(data->StoredItems);
    }
    return data;
  } catch (const std::exception& failure) {
    Log::Error("Serialization error: {}", failure.what());
    return std::nullopt;
  }
}
