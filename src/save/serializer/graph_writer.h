#pragma once

#include <map>

#include "engine/world/type.h"
#include "save/serializer/binary_serializer.h"

class SaveGameManager;

// Turns values, and all that they hold, into serialized arrays. The arrays of one writer share its ids: what was
// written in full once is only referred to afterwards, so one GraphReader must read them all, in the same order.
class GraphWriter {
 public:
  explicit GraphWriter(const SaveGameManager* ids = nullptr) : ids_(ids) {}

  // One that throws leaves the writer as it was.
  Bytes Serialize(const Type& type, const Value& value);
  // The stored members of something that will be filled in place.
  Bytes SerializeForDeserializeInto(Instance instance);

 private:
  using Identity = std::pair<const void*, const Type*>;
  struct Written {
    int id;
    Value keptAlive;  // so that nothing else comes to have its address
  };

  Bytes WriteArray(const std::function<void()>& writeRoot);
  void WriteEntry(const Type* declared, const Value& value);
  void WriteValue(const Type& type, const Value& value, int id);
  bool WriteAsBackReference(const Type& type, const Value& value, int id);
  void WritePlugInBlock(const Value::List& items);
  void WriteItems(const Type& type, const Value::List& items);
  void WriteMap(const Type& type, const Value::Map& map);
  void WriteMembers(Instance instance);
  void WriteNoMembers();

  const SaveGameManager* ids_;
  BinarySerializer::Writer out_;
  int nextId_ = 0;
  std::map<Identity, Written> written_;
  std::map<const Type*, int> firstIdOfType_;
};
