#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/data_node.h"
#include "engine/base/name_map.h"

// The named entries of one section of a rig and of the rigs it extends. A name means its latest entry, except inside
// that entry, where it means the one before: `walk: {play: walk, pose: carry}`.
class Definitions {
 public:
  Definitions(const std::vector<const DataNode*>& files, std::string_view section) {
    for (const DataNode* file : files) {
      const DataNode* entries = file->Find(section);
      if (!entries) continue;
      for (const DataNode& entry : entries->Entries()) entries_.FindOrAdd(entry.Key()).push_back(&entry);
    }
  }

  bool Has(std::string_view name) const { return entries_.Contains(name); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Hands `read` the entry that a known name means now.
  template <class Read>
  auto With(std::string_view name, const DataNode& asker, Read read) {
    const std::vector<const DataNode*>& versions = entries_[name];
    const auto unopened = std::find_if(versions.rbegin(), versions.rend(),
                                       [this](const DataNode* entry) { return std::ranges::count(open_, entry) == 0; });
    if (unopened == versions.rend()) asker.Fail("'" + std::string(name) + "' is made of itself");
    open_.push_back(*unopened);
    auto result = read(**unopened);
    open_.pop_back();
    return result;
  }

 private:
  NameMap<std::vector<const DataNode*>> entries_;
  std::vector<const DataNode*> open_;
};
