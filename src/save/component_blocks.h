#pragma once

#include "engine/world/object.h"
#include "save/serializer/graph_reader.h"
#include "save/serializer/graph_writer.h"

// An object's place, which a snapshot holds as if it were a component.
struct Transform {
  Ref<Object> object;
};

// The stored data of one component or transform: through the plug-in for its exact class if there is one, else member
// by member.
namespace ComponentBlocks {

Bytes Write(GraphWriter& writer, Instance component);
// Throws for a block that is damaged.
std::vector<Assignment> Read(GraphReader& reader, const Type& type, ByteView block);

// The class of a block; null when the name is not that of something that can be stored.
const Type* FindClass(std::string_view name);

}  // namespace ComponentBlocks
