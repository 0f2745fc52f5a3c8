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
// Throws for a block that is damaged. One that this build cannot read, though it is whole, is left out: its
// component keeps what the level gave it, and the reasons are told.
std::vector<Assignment> Read(GraphReader& reader, const Type& type, ByteView block);

// The class of a block; null when the name is not that of something that can be stored.
const Type* FindClass(std::string_view name);

// A block of a snapshot, by the name of its class. One that this build cannot read though it is whole, because its
// class or a member that it needs is gone, gives nothing; `leftOut` tells what was left out of it or why it all was.
std::optional<std::vector<Assignment>> ReadStored(GraphReader& reader, std::string_view className, ByteView block,
                                                  std::vector<std::string>& leftOut);

}  // namespace ComponentBlocks
