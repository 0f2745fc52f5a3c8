#pragma once

#include "engine/world/object_builder.h"

// Builds an item from its entry in level data. What the entry leaves out is taken from what the room draws under the
// item's name: see "Items" in docs/assets.md.
void BuildItem(ObjectBuilder item, const DataNode& description);

// A point of the room, or a map that describes the object in full.
void BuildHelper(ObjectBuilder helper, const DataNode& description);
