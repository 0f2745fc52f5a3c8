/*
 * Writes and reads the bytes of one array: a header with the tables of type and member names, then
 * a body that refers to them by 16-bit ids. The writer fills its tables while the body grows, so
 * the header can only be put in front in Finish. The reader goes the other way, taking the whole
 * header in its constructor and then the body piece by piece. Its calls must follow the order of
 * the writer's, because little in the body says what comes next.
 */
#include "save/serializer/binary_serializer.h"

#include <fmt/format.h>

#include <charconv>

#include "save/serializer/stored_types.h"

namespace BinarySerializer {
namespace {

constexpr std::string_view kVersionTag = "SerV10";
// The digits start after the four letters, so "SerV10" gives 10.
constexpr std::size_t kVersionNumberAt = 4;
constexpr int kOldestVersion = 5;

// Table ids stay below these two limits, which keeps a type id from ever being equal to one of the
// two special codes below.
constexpr std::size_t kFirstReservedName = 50000;
constexpr std::size_t kFirstReservedType = 60000;
constexpr std::uint16_t kDeclaredType = 0xFFFF;
constexpr std::uint16_t kNoType = 0xFFFE;

constexpr std::size_t kLargestShortCount = 250;
constexpr std::uint8_t kLongCountFollows = 0xFF;
// An entry has at least its two-byte type code, even when no value follows.
constexpr std::size_t kLeastEntryBytes = 2;
constexpr std::string_view kNullString = "~~NULL~~";

// The position in the table is the id, and a new entry goes to the end. A full table still serves
// the entries it has; only one more entry throws, when its id would be firstReserved.
template <class T>
std::uint16_t IdIn(std::vector<T>& table, T entry, std::size_t firstReserved) {
  const std::size_t id = std::ranges::find(table, entry) - table.begin();
  if (id == firstReserved) throw std::length_error("too many names to be saved");
  if (id == table.size()) table.push_back(entry);
  return static_cast<std::uint16_t>(id);
}

// Zero for a type whose arrays are not one raw block.
std::size_t RawSizeOf(const Type& type) {
  using enum Type::Kind;
  if (type.kind == Bool) return 1;
  if (type.kind == Int || type.kind == Float) return 4;
  return type.kind == Long || type.kind == Double ? 8 : 0;
}

}  // namespace

void Writer::WriteName(std::string_view name) { body_.Write(IdIn(names_, name, kFirstReservedName)); }

// Types are compared by address. A value of exactly its slot's type needs no table entry, but the
// reader must then pass the same declared type to make sense of the code.
void Writer::WriteType(const Type& type, const Type* declared) {
  body_.Write(&type == declared ? kDeclaredType : IdIn(types_, &type, kFirstReservedType));
}

void Writer::BeginObject() { body_.Write('O'); }

void Writer::WriteBackReference(int id) {
  body_.Write('S');
  body_.Write<std::int32_t>(id);
}

// Up to 250 the count takes one byte. A count of 251 becomes 0xFF and then 251 as a four-byte
// number.
void Writer::WriteMemberCount(std::size_t count) {
  if (count <= kLargestShortCount) return body_.Write(static_cast<std::uint8_t>(count));
  body_.Write(kLongCountFollows);
  body_.WriteCount(count);
}

void Writer::WriteSimpleValue(const Type& type, const Value& value) {
  switch (type.kind) {
    case Type::Kind::Bool:
      return body_.Write(value.As<bool>() ? 'Y' : 'N');
    case Type::Kind::Long:
      return body_.Write(value.As<std::int64_t>());
    case Type::Kind::Float:
      return body_.Write(value.As<float>());
    case Type::Kind::Double:
      return body_.Write(value.As<double>());
    case Type::Kind::String:
      return body_.WriteString(value.As<std::string>());
    default:
      return body_.Write(value.As<std::int32_t>());
  }
}

// Three Ints become the count 3, the byte length 12 and 12 bytes of numbers. Items without a raw
// size, such as strings, have no byte length; a byte before each tells whether a value follows.
void Writer::WriteSimpleArray(const Type& element, const Value::List& items) {
  const std::size_t rawSize = RawSizeOf(element);
  body_.WriteCount(items.size());
  if (rawSize > 0) body_.WriteCount(items.size() * rawSize);
  for (const Value& item : items) {
    // In an array a flag is a byte of 0 or 1, unlike the letter that a single flag is written as.
    if (element.kind == Type::Kind::Bool) {
      body_.Write<std::uint8_t>(item.As<bool>());
      continue;
    }
    if (rawSize == 0) body_.Write<std::uint8_t>(!item.IsNothing());
    if (rawSize > 0 || !item.IsNothing()) WriteSimpleValue(element, item);
  }
}

// The length goes out twice because a byte array has the shape of a raw array, whose item count
// and byte length are equal at one byte per item.
void Writer::WriteByteArray(ByteView bytes) {
  body_.WriteCount(bytes.size());
  body_.WriteCount(bytes.size());
  body_.WriteRaw(bytes);
}

Bytes Writer::Finish() {
  ByteWriter out;
  out.WriteString(kVersionTag);
  out.Write<std::uint8_t>(0);  // never verbose
  out.WriteCount(types_.size());
  for (const Type* type : types_) out.WriteString(type->name);
  out.WriteCount(names_.size());
  for (const std::string_view name : names_) out.WriteString(name);
  out.WriteCount(body_.bytes.size());
  // In place, since the save file's body runs to megabytes.
  body_.bytes.insert(body_.bytes.begin(), out.bytes.begin(), out.bytes.end());
  return std::move(body_.bytes);
}

Reader::Reader(ByteView bytes) : in_(bytes) {
  ReadVersion();
  in_.Read<std::uint8_t>();  // a verbose array only spells out more type codes
  // A type that an older build had is only a fault where a value of it must be read.
  for (std::size_t left = in_.ReadCount(); left > 0; --left) typeNames_.push_back(in_.ReadString());
  for (const std::string_view name : typeNames_) types_.push_back(FindStoredType(name));
  for (std::size_t left = in_.ReadCount(); left > 0; --left) names_.push_back(in_.ReadString());
  // Past these sizes an id could be mistaken for a special code; ReadType relies on the limit.
  if (typeNames_.size() > kFirstReservedType || names_.size() > kFirstReservedName) throw BadSaveData("too many names");
  if (const std::size_t length = in_.ReadCount(); length != in_.Remaining()) throw BadSaveData("data follows the body");
}

void Reader::ReadVersion() {
  const std::string_view tag = in_.ReadString();
  int version = 0;
  // A tag without digits leaves the version at 0, which is refused like any version below 5.
  if (tag.size() > kVersionNumberAt) std::from_chars(tag.data() + kVersionNumberAt, tag.data() + tag.size(), version);
  if (version < kOldestVersion) throw BadSaveData("the format is unknown or too old");
}

std::string_view Reader::ReadName() {
  const auto id = in_.Read<std::uint16_t>();
  if (id >= names_.size()) throw BadSaveData("a name id is not in the table");
  return names_[id];
}

const Type* Reader::ReadType(const Type* declared) {
  const auto code = in_.Read<std::uint16_t>();
  if (code == kNoType) return nullptr;
  if (code == kDeclaredType && declared) return declared;
  // Also catches the declared type's code where no type is declared, since that code is above any
  // table size.
  if (code >= types_.size()) throw BadSaveData("a value's type is unknown");
  if (!types_[code])
    throw NoLongerKnown(fmt::format("Cannot reference type {} in this context", typeNames_[code].substr(0, 200)));
  return types_[code];
}

bool Reader::IsDeclaredTypeNext() const {
  // The copy has its own position over the same bytes, so in_ does not move.
  ByteReader ahead = in_;
  return ahead.Read<std::uint16_t>() == kDeclaredType;
}

std::optional<int> Reader::BeginObject() {
  const char marker = in_.Read<char>();
  // An 'X' is taken just like an 'O', although Writer only puts out 'O'.
  if (marker == 'S') return in_.Read<std::int32_t>();
  if (marker != 'O' && marker != 'X') throw BadSaveData("an object has no marker");
  return std::nullopt;
}

std::size_t Reader::ReadItemCount() { return in_.ReadCount(kLeastEntryBytes); }

std::size_t Reader::ReadMemberCount() {
  const auto count = in_.Read<std::uint8_t>();
  return count == kLongCountFollows ? ReadItemCount() : count;
}

Value Reader::ReadSimpleValue(const Type& type) {
  switch (type.kind) {
    case Type::Kind::Bool: {
      const char letter = in_.Read<char>();
      if (letter != 'Y' && letter != 'N') throw BadSaveData("a flag is neither yes nor no");
      return {letter == 'Y'};
    }
    case Type::Kind::Long:
      return {in_.Read<std::int64_t>()};
    case Type::Kind::Float:
      return {in_.Read<float>()};
    case Type::Kind::Double:
      return {in_.Read<double>()};
    case Type::Kind::String: {
      const std::string_view text = in_.ReadString();
      return text == kNullString ? Value{} : Value{std::string(text)};
    }
    default:
      return {in_.Read<std::int32_t>()};
  }
}

Value::List Reader::ReadSimpleArray(const Type& element) {
  const std::size_t rawSize = RawSizeOf(element);
  const std::size_t count = in_.ReadCount();
  // The count was checked against the remaining bytes, and each item takes at least one, so a
  // false count soon runs into the end of the data and throws.
  if (rawSize > 0 && in_.ReadCount() != count * rawSize) throw BadSaveData("an array's two lengths differ");
  Value::List items;
  while (items.size() < count) {
    if (element.kind == Type::Kind::Bool) {
      items.push_back({in_.Read<std::uint8_t>() != 0});
    } else {
      const bool isPresent = rawSize > 0 || in_.Read<std::uint8_t>() != 0;
      items.push_back(isPresent ? ReadSimpleValue(element) : Value{});
    }
  }
  return items;
}

Bytes Reader::ReadByteArray() {
  const std::size_t count = in_.ReadCount();
  if (in_.ReadCount() != count) throw BadSaveData("an array's two lengths differ");
  const ByteView bytes = in_.ReadRaw(count);
  return {bytes.begin(), bytes.end()};
}

void Reader::Finish() const {
  if (Remaining() > 0) throw BadSaveData("data follows the root");
}

}  // namespace BinarySerializer
