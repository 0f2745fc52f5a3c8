#pragma once

#include <optional>
#include <unordered_map>

#include "engine/world/type.h"
#include "save/serializer/binary_serializer.h"

class SaveGameManager;

// A value that was read for a member.
struct Assignment {
  const Member* member;
  Value value;
};

// Reads the arrays of one GraphWriter, in their order. It trusts nothing in them: whatever is wrong throws, at a cost
// in time and memory that the length of the data bounds. A reader that has thrown is of no further use.
class GraphReader {
 public:
  // Without `ids` every reference to an object or component reads as nothing.
  explicit GraphReader(const SaveGameManager* ids = nullptr) : ids_(ids) {}

  Value Deserialize(const Type& expected, ByteView bytes);
  // An array that cannot be read, because this build lacks what it needs, is left out: from then on no entry can be
  // sure of its id, and a back-reference to one after it throws NoLongerKnown.
  void LeaveOut();
  // What was read and dropped because this build no longer has its member, or has it of another type. Cleared here.
  std::vector<std::string> TakeWhatWasLeftOut() { return std::exchange(leftOut_, {}); }
  // What SerializeForDeserializeInto wrote, for the caller to assign. A null value is left out, so that its member
  // keeps what it has.
  std::vector<Assignment> DeserializeMembers(const Type& expected, ByteView bytes);

 private:
  struct Loaded {
    const Type* type;
    Value value;
    // Where it began and ended, in the terms of Progress.
    std::size_t begin;
    std::optional<std::size_t> end;
  };

  void Open(ByteView bytes);
  // The bytes read so far, with each back-reference counted as all that it stands for.
  std::size_t Progress() const { return opened_ - in_->Remaining() + repeated_; }

  Value ReadEntry(const Type* declared);
  Value ReadValue(const Type& type, int id);
  Value ReadMember(const Type& owner, std::string_view name, const Member* member, bool isRetired);
  Value ReadObject(const Type& type, int id);
  Value ReadBackReference(const Type& type, int id);
  Value ReadPlugInBlock(const Type& type, int id);
  Value ReadRecord(const Type& type, int id);
  Value::List ReadItems(const Type& type);
  Value::Map ReadMap(const Type& type);
  std::vector<Assignment> ReadMembers(const Type& owner);

  const SaveGameManager* ids_;
  std::optional<BinarySerializer::Reader> in_;
  int nextId_ = 0;
  int depth_ = 0;
  std::size_t opened_ = 0;
  std::size_t repeated_ = 0;
  std::unordered_map<int, Loaded> loaded_;
  std::optional<int> idsUncertainFrom_;
  std::vector<std::string> leftOut_;
};
