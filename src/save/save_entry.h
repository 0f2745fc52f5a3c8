#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name_map.h"

// One checkpoint.
struct SaveEntry {
  std::string Data;   // the level's snapshot, in a text form
  std::string Level;  // in lower case
  std::string Name;
  std::chrono::local_seconds When{};

  // "TakeKey - 1_01_glimroom2 - 2016-04-14 21:05"
  std::string Caption() const;
};

// A map in which to read an absent key adds it. What it hands out is good until a key is added or removed.
template <class T>
class Index : public NameMap<T> {
 public:
  T& operator[](std::string_view key) { return this->FindOrAdd(key); }
};

// For each level, by its name in lower case, the checkpoints with the newest first.
using CheckpointTable = Index<std::vector<SaveEntry>>;
