/*
 * Finds objects of the level by id, path or name. The constructor takes the identifiers once and
 * indexes their objects by id; SetId keeps that index in step with an identifier that is given
 * another id. Lookups try the index first and search the level only after that.
 */
#include "save/save_game_manager.h"

#include "engine/world/world.h"

namespace {

// Unlike the world's own search this sees inactive objects.
Ref<Object> FindByPath(std::string_view path) {
  // For "/A/B/C" this is 2: the root is "A" and the rest "B/C". For "/A" it is npos, and the root
  // itself is the answer.
  const std::size_t rootEnd = path.find('/', 1);
  for (const Ref<Object>& root : World::Roots()) {
    if (root->name != path.substr(1, rootEnd - 1)) continue;
    // Roots may share a name, so one that lacks the child does not end the search.
    if (const Ref<Object> found = rootEnd == path.npos ? root : root->FindChild(path.substr(rootEnd + 1))) return found;
  }
  return nullptr;
}

}  // namespace

SaveGameManager::SaveGameManager() : identifiers_(UniqueIdentifier::AllIdentifiers()) {
  byId_.reserve(identifiers_.size());
  // When two identifiers have the same id, the later one in level order wins.
  for (const Ref<UniqueIdentifier>& identifier : identifiers_) byId_[identifier->Id()] = identifier->object;
}

std::string SaveGameManager::GetId(Ref<Object> object) {
  const Ref<UniqueIdentifier> identifier = UniqueIdentifier::Of(object);
  return identifier ? identifier->Id() : object->Path();
}

void SaveGameManager::SetId(Ref<UniqueIdentifier> identifier, const std::string& id) {
  identifier->SetId(id);
  byId_[id] = identifier->object;
}

Ref<Object> SaveGameManager::GetById(const std::string& id) const {
  const auto entry = byId_.find(id);
  return entry == byId_.end() ? nullptr : entry->second;
}

Ref<Object> SaveGameManager::GetByName(const std::string& id) const {
  if (const Ref<Object> identified = GetById(id)) return identified;
  return id.starts_with('/') ? FindByPath(id) : World::Find(id);
}
