#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/name_map.h"
#include "engine/world/value.h"

// The data of one component.
struct StoredData {
  std::string ClassId;
  Bytes Data;
  std::string Name;  // its object's id
  std::string Type;
};

// One identified object.
struct StoredItem {
  bool Active = true;
  int layer = 0;
  std::string tag;
  bool setExtraData = true;
  std::vector<std::string> ChildIds;  // always empty
  // Of an object made from a template: for each class id, the ids of the identifiers below it.
  NameMap<std::vector<std::string>> Children;
  std::string ClassId;  // its template, if any
  NameMap<bool> Components;
  std::string GameObjectName;
  std::string Name;  // its id
  // The parent's id, or its path when it has none; nothing for a root.
  std::optional<std::string> ParentName;
  bool createEmptyObject = false;
};

// The snapshot of a level.
struct LevelData {
  std::string Name;
  // Sorted by object and class. The blocks share one id space, so they can only be read together and in this order.
  std::vector<StoredData> StoredItems;
  // In level order.
  std::vector<StoredItem> StoredObjectNames;
  std::optional<std::string> rootObject;  // always nothing

  // Of the loaded level.
  static LevelData Take();
  std::string ToText() const;
  // Checks everything down to the last block, so that a restore never stops half way. Logs damage and gives nothing.
  static std::optional<LevelData> FromText(std::string_view text);
};
