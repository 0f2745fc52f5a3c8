/*
 * Walks a value and all it holds, and writes it as one byte array. WriteEntry settles an entry's
 * type and id, WriteValue picks the form of its body, and containers and members come back to
 * WriteEntry for their parts. nextId_, written_ and firstIdOfType_ carry over from one array to
 * the next, so a later array can refer to a record in an earlier one; WriteArray undoes their
 * changes when the walk throws.
 */
#include "save/serializer/graph_writer.h"

#include "engine/world/object.h"
#include "save/serializer/stored_types.h"
#include "save/serializer/value_serializers.h"

namespace {

// Anything but a float, a bool or a string counts as an Int, which fits the items that
// ValueSerializers::Save hands over: floats, strings, bools and 32-bit integers.
const Type& TypeOfItem(const Value& item) {
  if (std::holds_alternative<float>(item.content)) return Type::Simple(Type::Kind::Float);
  if (std::holds_alternative<bool>(item.content)) return Type::Simple(Type::Kind::Bool);
  if (std::holds_alternative<std::string>(item.content)) return Type::Simple(Type::Kind::String);
  return Type::Simple(Type::Kind::Int);
}

// A record or a component answers with its own class, so a member declared as a base class is
// stored as what it really holds.
const Type& RuntimeType(const Type* declared, const Value& value) {
  if (value.IsNothing()) return NullerType();
  if (const auto* record = std::get_if<Value::Record>(&value.content)) return *record->type;
  if (const auto* component = std::get_if<Ref<Component>>(&value.content)) return (*component)->GetType();
  return declared ? *declared : TypeOfItem(value);
}

// Null for what is written whole each time it is met. Objects and components are, for they are stored by their ids
// anyway: so the blocks of a snapshot do not refer to each other, and a block that a later build cannot read takes
// nothing from those after it.
const void* SharedAddress(const Value& value) {
  const auto* record = std::get_if<Value::Record>(&value.content);
  return record && record->instance.use_count() > 1 ? record->instance.get() : nullptr;
}

}  // namespace

Bytes GraphWriter::Serialize(const Type& type, const Value& value) {
  return WriteArray([&] {
    const Type& rootType = RuntimeType(&type, value);
    out_.WriteType(rootType, nullptr);
    WriteValue(rootType, value, nextId_++);
  });
}

Bytes GraphWriter::SerializeForDeserializeInto(Instance instance) {
  return WriteArray([&] {
    ++nextId_;
    out_.WriteType(*instance.type, nullptr);
    out_.BeginObject();
    WriteMembers(instance);
  });
}

Bytes GraphWriter::WriteArray(const std::function<void()>& writeRoot) {
  const int firstId = nextId_;
  out_ = {};
  try {
    writeRoot();
    return out_.Finish();
  } catch (const std::exception&) {
    // The reader will never see this array, so it must not count.
    nextId_ = firstId;
    std::erase_if(written_, [&](const auto& entry) { return entry.second.id >= firstId; });
    // The bound is strict here because a class is noted with the id after its owner's. If the last
    // object of an earlier array had id 4 and no members, its class is noted with 5, which is now
    // firstId, and must stay; this array's root took 5, so its classes start at 6.
    std::erase_if(firstIdOfType_, [&](const auto& entry) { return entry.second > firstId; });
    throw;
  }
}

void GraphWriter::WriteEntry(const Type* declared, const Value& value) {
  const Type& type = RuntimeType(declared, value);
  out_.WriteType(type, declared);
  WriteValue(type, value, nextId_++);
}

void GraphWriter::WriteValue(const Type& type, const Value& value, int id) {
  if (IsSimple(type)) return out_.WriteSimpleValue(type, value);
  if (type.name.empty()) throw std::logic_error("a stored member's class has no description");
  // The record is noted before its members are written, which ends cycles: if A with id 0 holds B
  // with id 1 and B holds A, the second A takes id 2 but is written as a reference to 0.
  if (WriteAsBackReference(type, value, id)) return;

  out_.BeginObject();
  if (value.IsNothing()) return WriteNoMembers();
  if (ValueSerializers::Serves(type)) return WritePlugInBlock(ValueSerializers::Save(type, value, ids_));
  if (type.kind == Type::Kind::Bytes) return out_.WriteByteArray(value.As<Bytes>());
  if (type.kind == Type::Kind::List) return WriteItems(type, value.As<Value::List>());
  if (type.kind == Type::Kind::Map) return WriteMap(type, value.As<Value::Map>());
  WriteMembers(Instance::Of(value.As<Value::Record>()));
}

bool GraphWriter::WriteAsBackReference(const Type& type, const Value& value, int id) {
  const void* const address = SharedAddress(value);
  if (!address) return false;
  const auto [entry, isNew] = written_.try_emplace({address, &type}, Written{id, value});
  if (!isNew) out_.WriteBackReference(entry->second.id);
  return !isNew;
}

// The entries of a plug-in's block count in an id space of their own.
void GraphWriter::WritePlugInBlock(const Value::List& items) {
  const int nextOuterId = nextId_;
  out_.WriteType(ObjectArrayType(), &ObjectArrayType());
  out_.BeginObject();
  WriteItems(ObjectArrayType(), items);
  // A Vec3 with id 7 has items 8, 9 and 10, and the next entry outside the block is 8 again.
  nextId_ = nextOuterId;
}

void GraphWriter::WriteItems(const Type& type, const Value::List& items) {
  if (type.isArray && type.element && IsSimple(*type.element)) return out_.WriteSimpleArray(*type.element, items);
  out_.WriteItemCount(items.size());
  for (const Value& item : items) WriteEntry(type.element, item);
  if (!type.isArray) WriteNoMembers();
}

void GraphWriter::WriteMap(const Type& type, const Value::Map& map) {
  out_.WriteItemCount(map.keys.size());
  for (const Value& key : map.keys) WriteEntry(type.key, key);
  for (const Value& value : map.values) WriteEntry(type.element, value);
  WriteNoMembers();
}

void GraphWriter::WriteMembers(Instance instance) {
  // Static members go with the first instance of a class. This is settled before any member is
  // written, so an instance of the same class nested among them already counts as a later one.
  const bool isFirstOfType = firstIdOfType_.try_emplace(instance.type, nextId_).second;
  const auto isWritten = [&](const Member* member) { return isFirstOfType || !member->isStatic; };
  const StoredMembers& stored = StoredMembers::Of(*instance.type);
  for (const auto* block : {&stored.fields, &stored.properties}) {
    out_.WriteMemberCount(std::ranges::count_if(*block, isWritten));
    for (const Member* member : *block) {
      if (!isWritten(member)) continue;
      out_.WriteName(member->name);
      WriteEntry(member->type, member->Get(instance));
    }
  }
}

void GraphWriter::WriteNoMembers() {
  out_.WriteMemberCount(0);
  out_.WriteMemberCount(0);
}
