#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "save/identifiers.h"

// The table of the objects that are identified when it is made, active or not. A snapshot or a restore makes its own.
class SaveGameManager {
 public:
  SaveGameManager();

  // In level order.
  const std::vector<Ref<UniqueIdentifier>>& Identifiers() const { return identifiers_; }

  // Its identifier's id, or its path when it has none.
  static std::string GetId(Ref<Object> object);
  void SetId(Ref<UniqueIdentifier> identifier, const std::string& id);
  Ref<Object> GetById(const std::string& id) const;
  // By id, or else by path or name.
  Ref<Object> GetByName(const std::string& id) const;

 private:
  std::vector<Ref<UniqueIdentifier>> identifiers_;
  std::unordered_map<std::string, Ref<Object>> byId_;
};
