/*
 * Rebuilds values from the arrays by recursion: ReadEntry takes the next id and the type,
 * ReadValue splits simple values from objects, and ReadObject picks the reader for the type's
 * kind, which calls ReadEntry or ReadMembers for what is inside. Ids run on from one array to the
 * next, so the arrays must be read in the order they were written. Records, objects and components
 * are kept under their ids for later back-references. Depth, map size and repeated data each have
 * a limit, and going past one throws.
 */
#include "save/serializer/graph_reader.h"

#include "save/serializer/stored_types.h"
#include "save/serializer/value_serializers.h"

namespace {

constexpr int kMostDepth = 64;
// Filling a NameMap takes quadratic time.
constexpr std::size_t kMostMapEntries = 2048;
// A back-reference to a record that is held by value copies it, so a few bytes could stand for any amount of memory.
constexpr std::size_t kMostRepeatedBytes = 1 << 20;

// A slot with no declared type is an item of a plug-in, or a member that its class no longer has.
void RequireFit(const Type& type, const Type* declared) {
  // A NullerType value stands for null and so fits any slot.
  if (declared && &type != &NullerType() && !type.IsA(*declared)) throw BadSaveData("a value does not fit its place");
}

}  // namespace

Value GraphReader::Deserialize(const Type& expected, ByteView bytes) {
  Open(bytes);
  Value root = ReadEntry(&expected);
  in_->Finish();
  return root;
}

std::vector<Assignment> GraphReader::DeserializeMembers(const Type& expected, ByteView bytes) {
  Open(bytes);
  // The block's own object takes an id too, though nothing is kept under it.
  ++nextId_;
  if (in_->ReadType(nullptr) != &expected || in_->BeginObject()) throw BadSaveData("a block is of another class");
  std::vector<Assignment> members = ReadMembers(expected);
  in_->Finish();
  return members;
}

void GraphReader::Open(ByteView bytes) {
  in_.emplace(bytes);
  opened_ += bytes.size();
}

Value GraphReader::ReadEntry(const Type* declared) {
  // Taken before the type is known, since simple values and entries without a type use up an id as
  // well.
  const int id = nextId_++;
  const Type* const type = in_->ReadType(declared);
  if (!type) return {};
  RequireFit(*type, declared);
  return ReadValue(*type, id);
}

Value GraphReader::ReadValue(const Type& type, int id) {
  if (IsSimple(type)) return in_->ReadSimpleValue(type);
  if (const std::optional<int> earlier = in_->BeginObject()) return ReadBackReference(type, *earlier);

  if (++depth_ > kMostDepth) throw BadSaveData("the data is nested too deeply");
  Value object = ReadObject(type, id);
  --depth_;
  return object;
}

Value GraphReader::ReadObject(const Type& type, int id) {
  if (ValueSerializers::Serves(type)) return ReadPlugInBlock(type, id);
  if (type.kind == Type::Kind::Bytes) return {in_->ReadByteArray()};
  if (type.kind == Type::Kind::List) return {ReadItems(type)};
  if (type.kind == Type::Kind::Map) return {ReadMap(type)};
  if (&type != &NullerType()) return ReadRecord(type, id);
  // Its members are read only to get past them; the value is nothing.
  ReadMembers(type);
  return {};
}

void GraphReader::LeaveOut() {
  // Only the first call sets the mark. Ids below it were given out before anything was missing and
  // stay good.
  if (!idsUncertainFrom_) idsUncertainFrom_ = nextId_;
}

Value GraphReader::ReadBackReference(const Type& type, int id) {
  if (idsUncertainFrom_ && id >= *idsUncertainFrom_)
    throw NoLongerKnown("a back-reference may lead into data that was left out");
  const auto entry = loaded_.find(id);
  if (entry == loaded_.end() || entry->second.type != &type) throw BadSaveData("a back-reference leads nowhere");
  const Loaded& earlier = entry->second;
  // A record of 1,000 bytes that is referred to three times adds 3,000. As Progress includes this
  // sum, a record that holds such references counts as larger when it is repeated in turn. A
  // record still being read has no end yet and counts as far as it has got.
  repeated_ += earlier.end.value_or(Progress()) - earlier.begin;
  if (repeated_ > kMostRepeatedBytes) throw BadSaveData("the data repeats itself too much");
  return earlier.value;
}

Value GraphReader::ReadPlugInBlock(const Type& type, int id) {
  if (in_->ReadType(&ObjectArrayType()) != &ObjectArrayType() || in_->BeginObject())
    throw BadSaveData("a value has no items");
  const int nextOuterId = nextId_;
  Value value = ValueSerializers::Load(type, ReadItems(ObjectArrayType()), ids_);
  // Ids inside the block are local to it. If its three items took 8, 9 and 10, the next entry
  // after the block is 8 again.
  nextId_ = nextOuterId;
  // With begin and end both 0, a back-reference to an object or component adds nothing to the
  // repeated bytes.
  if (type.kind == Type::Kind::Object || type.kind == Type::Kind::Component) loaded_[id] = {&type, value, 0, 0};
  return value;
}

Value GraphReader::ReadRecord(const Type& type, int id) {
  if (!type.makeRecord) throw BadSaveData("a record is of an abstract class");
  const Value::Record record{&type, type.makeRecord()};
  // Entered before the members are read, so that an entry inside the record can refer back to it.
  loaded_[id] = {&type, {record}, Progress(), std::nullopt};
  for (const auto& [member, value] : ReadMembers(type)) member->Set(Instance::Of(record), value);
  loaded_[id].end = Progress();
  return {record};
}

Value::List GraphReader::ReadItems(const Type& type) {
  // The items of a simple array are no entries: they have no type codes and take no ids.
  if (type.isArray && type.element && IsSimple(*type.element)) return in_->ReadSimpleArray(*type.element);
  Value::List items;
  for (std::size_t left = in_->ReadItemCount(); left > 0; --left) items.push_back(ReadEntry(type.element));
  if (!type.isArray) ReadMembers(type);
  return items;
}

Value::Map GraphReader::ReadMap(const Type& type) {
  // All keys come first and then all values, so the ids follow that order as well.
  const std::size_t count = in_->ReadItemCount();
  if (count > kMostMapEntries) throw BadSaveData("a map is too large");
  Value::Map map;
  while (map.keys.size() < count) map.keys.push_back(ReadEntry(type.key));
  while (map.values.size() < count) map.values.push_back(ReadEntry(type.element));
  ReadMembers(type);
  return map;
}

// A member that this build no longer has, or has of another type, is read as what the data says it is, and dropped.
Value GraphReader::ReadMember(const Type& owner, std::string_view name, const Member* member, bool isRetired) {
  // The code says only "the declared type", and without the member nobody knows which that is. The
  // length of the value is then unknown too, so it cannot be skipped.
  if (!member && in_->IsDeclaredTypeNext())
    throw NoLongerKnown(fmt::format("{} has no member {} any more", owner.name, name.substr(0, 200)));
  const int id = nextId_++;
  const Type* const type = in_->ReadType(member ? member->type : nullptr);
  if (!type) return {};
  // Read in full even when it will be dropped, to reach the next member and to keep the ids in
  // step.
  Value value = ReadValue(*type, id);
  const bool fits = member && (type == &NullerType() || type->IsA(*member->type));
  // A retired member is dropped without a note in leftOut_, whatever its type.
  if (fits || isRetired) return isRetired ? Value{} : value;
  leftOut_.push_back(member ? fmt::format("{}.{}, which was stored as {}", owner.name, name, type->name)
                            : fmt::format("{}.{}, which this build does not have", owner.name, name));
  return {};
}

std::vector<Assignment> GraphReader::ReadMembers(const Type& owner) {
  const StoredMembers& stored = StoredMembers::Of(owner);
  std::vector<Assignment> members;
  const auto readBlock = [&] {
    for (std::size_t left = in_->ReadMemberCount(); left > 0; --left) {
      const std::string_view name = in_->ReadName();
      const Member* const member = stored.Find(name);
      Value value = ReadMember(owner, name, member, member && stored.IsRetired(*member));
      // A member that was stored as null is not listed, so a new record keeps the value it was
      // made with.
      if (member && !stored.IsRetired(*member) && !value.IsNothing()) members.push_back({member, std::move(value)});
    }
  };
  readBlock();  // the fields
  readBlock();  // the properties
  return members;
}
