#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "save/serializer/byte_stream.h"

// How the items of one serialized array become bytes; which items there are is for GraphWriter and GraphReader.
//
//   array   "SerV10", verbose flag, type names, member names, body length, the root entry
//   entry   name id (members only), type code, value
//   value   a simple one bare; "O", its items, fields and properties; or "S" and the id of an earlier entry
namespace BinarySerializer {

class Writer {
 public:
  // The name must outlive the writer.
  void WriteName(std::string_view name);
  void WriteType(const Type& type, const Type* declared);
  void BeginObject();
  void WriteBackReference(int id);
  void WriteItemCount(std::size_t count) { body_.WriteCount(count); }
  void WriteMemberCount(std::size_t count);
  void WriteSimpleValue(const Type& type, const Value& value);
  void WriteSimpleArray(const Type& element, const Value::List& items);
  void WriteByteArray(ByteView bytes);

  // The writer is spent afterwards.
  Bytes Finish();

 private:
  std::vector<const Type*> types_;
  std::vector<std::string_view> names_;
  ByteWriter body_;
};

// Everything here throws BadSaveData for what Writer would not have written.
class Reader {
 public:
  // The bytes must outlive the reader.
  explicit Reader(ByteView bytes);

  std::string_view ReadName();
  // Null for an entry that has no type, and so no value. Throws NoLongerKnown for a type that this build lacks.
  const Type* ReadType(const Type* declared);
  // Whether the code that comes next is the declared type's; nothing is read.
  bool IsDeclaredTypeNext() const;
  // The id when it is a back-reference.
  std::optional<int> BeginObject();
  std::size_t ReadItemCount();
  std::size_t ReadMemberCount();
  Value ReadSimpleValue(const Type& type);
  Value::List ReadSimpleArray(const Type& element);
  Bytes ReadByteArray();

  std::size_t Remaining() const { return in_.Remaining(); }
  void Finish() const;

 private:
  void ReadVersion();

  ByteReader in_;
  std::vector<std::string_view> typeNames_;
  std::vector<const Type*> types_;  // null for a name that this build does not know
  std::vector<std::string_view> names_;
};

}  // namespace BinarySerializer
