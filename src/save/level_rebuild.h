#pragma once

#include <unordered_set>

#include "save/level_data.h"
#include "save/level_serializer.h"
#include "save/save_game_manager.h"
#include "save/serializer/graph_reader.h"

// Brings the loaded level's objects into line with a snapshot. LevelLoader says when.
class LevelRebuild {
 public:
  LevelRebuild(LevelData data, const LoadOptions& options);

  // Which objects there are, with their flags and parents.
  void RestoreObjects();
  void RestoreComponents();
  // Places and references. It can be repeated, to undo what steps have done to them meanwhile.
  void AssignDeferred() const;
  void NotifyRestored() const;

 private:
  // A value for a component or, without one, for the object's transform.
  struct Setter {
    Ref<Object> object;
    std::optional<Ref<Component>> component;
    Assignment assignment;

    void Run() const;
  };

  void DestroyUnknownObjects() const;
  void Recreate(const StoredItem& record, Vec3 place);
  void Identify(Ref<Object> object, const StoredItem& record);
  void RestoreFlags(const StoredItem& record) const;
  bool WasMadeOtherwise(const StoredItem& record, const Object& object) const;
  void RestoreParent(const StoredItem& record) const;
  std::vector<Ref<Component>> MatchComponents() const;

  LevelData data_;
  bool dontDelete_;
  SaveGameManager ids_;
  std::vector<Setter> deferred_;
  // Of the components of all its objects.
  std::unordered_set<std::string> classesNamed_;
  // "id class" of each object's stored components.
  std::unordered_set<std::string> classesStored_;
};
