#pragma once

#include <optional>

#include "engine/base/log.h"
#include "engine/world/codec.h"
#include "save/serializer/graph_reader.h"
#include "save/serializer/graph_writer.h"

// A described value to a self-contained array of bytes, and back.
namespace CorvelSerializer {

template <class T>
Bytes Serialize(const T& item) {
  return GraphWriter().Serialize(TypeOf<T>(), ToValue(item));
}

// Bad bytes are logged and give nothing.
template <class T>
std::optional<T> Deserialize(ByteView bytes) {
  try {
    return FromValue<T>(GraphReader().Deserialize(TypeOf<T>(), bytes));
  } catch (const std::exception& failure) {
    Log::Error("Serialization error: {}", failure.what());
    return std::nullopt;
  }
}

}  // namespace CorvelSerializer
