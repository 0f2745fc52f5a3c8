#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/data_node.h"
#include "engine/assets/drawing.h"
#include "engine/world/object.h"

struct Instance;
struct Type;

// Makes objects from level data and templates (docs/assets.md has the format). The objects are dormant meanwhile: no
// step runs until all are made. Whatever is wrong throws a DataError that names file and line.
//
// Other parts of the game teach it their own keys with SHORTHAND.
class ObjectBuilder {
 public:
  using Shorthand = void (*)(ObjectBuilder builder, const DataNode& value);

  // The dormant roots of a level file.
  static std::vector<Ref<Object>> BuildLevel(const DataNode& level);
  // The dormant object of a template file.
  static Ref<Object> BuildTemplate(const DataNode& description, std::string_view path);

  Ref<Object> object;

  // Sets all that a map of keys says. Applying a second description adds to the first and overrides it.
  void Apply(const DataNode& description) const;
  // The builder of a descendant, "Helpers/StandHelper"; what is missing on the way is made.
  ObjectBuilder Child(std::string_view path) const;
  ObjectBuilder For(Ref<Object> other) const { return {other, build_}; }
  // Sets a component's members from a map.
  void SetMembers(Ref<Component> component, const DataNode& values) const;

  // The drawing that `room:` gave to this object or its nearest ancestor with one, and that object.
  struct Room {
    std::shared_ptr<const Drawing> drawing;
    Ref<Object> origin;
  };
  void SetRoom(std::shared_ptr<const Drawing> drawing) const;
  // Without a room, FindRoom gives an empty one and GetRoom blames the asker.
  Room FindRoom() const;
  Room GetRoom(const DataNode& asker) const;
  const Drawing::Shape& Shape(const DataNode& id) const;
  // The id of a shape (its centre) or of a group (its pivot), or [x, y] from the room's origin.
  Vec2 WorldPoint(const DataNode& place) const;
  // Marks `placed` when `place` is numbers that a level wrote in a room with a geometry layer.
  void NoteNumbers(Ref<Object> placed, const DataNode& place) const;
  // The id of a shape, or a list of [x, y] that are local already.
  Polygon LocalOutline(const DataNode& shape) const;

  // Runs once every object of the file exists and has its values, in the order asked.
  void Afterwards(std::function<void()> step) const;
  // Where the object was last described, for errors found afterwards.
  [[noreturn]] void Fail(std::string_view problem) const;
  // False inside a template that is made while the game runs.
  bool IsBuildingLevel() const;
  // Of that template, as World::Instantiate takes it.
  const std::string& TemplatePath() const;
  // Room for a shorthand's notes, which lasts as long as the file is being built.
  template <class Notes>
  Notes& NotesOf() const {
    std::shared_ptr<void>& notes = NotesSlot(typeid(Notes));
    if (!notes) notes = std::make_shared<Notes>();
    return *static_cast<Notes*>(notes.get());
  }

  // A map is applied stage by stage; within a stage the keys of its templates come first, then its own in written
  // order. Classes and children are Content.
  enum class Stage { Room, Place, Content };
  static bool AddShorthand(std::string_view key, Shorthand shorthand, Stage stage = Stage::Content);
  // A step that runs for every object made, in level order, after those of Afterwards.
  static bool AddFinisher(void (*finisher)(ObjectBuilder builder));

 private:
  struct Build;

  ObjectBuilder(Ref<Object> built, Build* build) : object(built), build_(build) {}
  void ApplyKey(const DataNode& entry, Stage stage) const;
  void ApplyComponents(const Type& type, const DataNode& values) const;
  void SetMember(Instance instance, const DataNode& entry) const;
  Value ReadValue(const Type& type, const DataNode& node) const;
  Value ReadReference(const Type& type, const DataNode& node) const;
  std::shared_ptr<void>& NotesSlot(const std::type_info& type) const;

  Build* build_;
};

// SHORTHAND(stand) { builder.Child("Helpers/StandHelper").Apply(value); }
#define SHORTHAND(key, ...)                                                                               \
  static void Shorthand_##key(ObjectBuilder builder, const DataNode& value);                              \
  [[maybe_unused]] static const bool kShorthand_##key =                                                   \
      ObjectBuilder::AddShorthand(#key, Shorthand_##key __VA_OPT__(, ObjectBuilder::Stage::__VA_ARGS__)); \
  static void Shorthand_##key(ObjectBuilder builder, const DataNode& value)
