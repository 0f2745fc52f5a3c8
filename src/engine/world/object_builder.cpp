/*
 * Turns description nodes into trees of dormant objects. BuildLevel and BuildTemplate each keep a
 * Build on the stack, the state that all builders of one file share, and its Run drives the rest.
 * Apply flattens the templates into layers and hands their keys, stage by stage, to shorthands,
 * children or components. Members that can refer to objects wait in a queue until all is
 * described; the steps of Afterwards come next, and then the finishers. A failure in Run destroys
 * the roots made so far.
 */
#include "engine/world/object_builder.h"

#include <typeindex>

#include "engine/base/text.h"
#include "engine/world/type.h"
#include "engine/world/world.h"

namespace {

struct KnownShorthand {
  ObjectBuilder::Shorthand apply;
  ObjectBuilder::Stage stage;
};

// A static inside the function, since SHORTHAND fills it from static initialisers in other
// sources, which may run before a namespace-level one here would.
NameMap<KnownShorthand>& Shorthands() {
  static NameMap<KnownShorthand> shorthands;
  return shorthands;
}

std::vector<void (*)(ObjectBuilder)>& Finishers() {
  static std::vector<void (*)(ObjectBuilder)> finishers;
  return finishers;
}

// Gives any failure the place of `node`, unless it has one of its own.
template <class Step>
void Blaming(const DataNode& node, Step step) {
  try {
    step();
  } catch (const std::exception& failure) {
    // Nested calls each catch the same failure on its way out. The innermost node gives it a
    // place, and from then on the text matches and it passes through unchanged.
    if (Contains(failure.what(), ".yaml:")) throw;
    node.Fail(failure.what());
  }
}

// The templates that a description uses, and theirs before them, and last the description itself.
void CollectLayers(const DataNode& description, std::vector<const DataNode*>& layers, int depth = 0) {
  // Bounds the chain rather than looking for a cycle: a template at depth 16 is still read, but a
  // `use` in it fails.
  constexpr int kDeepest = 16;
  if (const DataNode* use = description.Find("use")) {
    if (depth == kDeepest) use->Fail("a template uses itself");
    for (const DataNode& name : use->OneOrMany()) {
      Blaming(name,
              [&] { CollectLayers(Resources::Yaml(fmt::format("prefabs/{}.yaml", name.Text())), layers, depth + 1); });
    }
  }
  // Later layers override earlier ones. With D using A and B, and both of these using C, the list
  // is C, A, C, B, D, so C's second turn overrides A.
  layers.push_back(&description);
}

std::vector<const DataNode*> LayersOf(const DataNode& description) {
  std::vector<const DataNode*> layers;
  CollectLayers(description, layers);
  return layers;
}

// Whether a value of the type may name objects anywhere inside. Lists and maps are looked through
// without counting; members are followed three levels down, which also ends the walk for a record
// that contains itself.
bool HoldsReferences(const Type& type, int depth = 0) {
  if (type.kind == Type::Kind::Object || type.kind == Type::Kind::Component) return true;
  if (type.element) return HoldsReferences(*type.element, depth);
  return depth < 3 &&
         std::ranges::any_of(type.members, [&](const Member& each) { return HoldsReferences(*each.type, depth + 1); });
}

// Only the first name may lie at any depth; the rest must follow it child by child. For
// "Door/Mesh", a Door without a Mesh is passed over and a later one can still match.
Ref<Object> FindIn(Ref<Object> tree, std::string_view path) {
  const std::size_t slash = path.find('/');
  for (const Ref<Object>& first : tree->Subtree()) {
    if (first->name != path.substr(0, slash)) continue;
    if (const Ref<Object> found = slash == path.npos ? first : first->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Widens the search from the object's own subtree to that of each ancestor and at last to every
// root, so that among equal names the closest wins. For ".." on a root the result is empty.
Ref<Object> FindNearest(Ref<Object> from, std::string_view path) {
  if (path == ".") return from;
  if (path == "..") return from->Parent();
  for (Ref<Object> above = from; above; above = above->Parent()) {
    if (const Ref<Object> found = FindIn(above, path)) return found;
  }
  for (const Ref<Object>& root : World::Roots()) {
    if (const Ref<Object> found = FindIn(root, path)) return found;
  }
  return nullptr;
}

Ref<Component> ComponentOf(Ref<Object> object, const Type& type) {
  for (const Ref<Component>& component : object->Components()) {
    if (component->GetType().IsA(type)) return component;
  }
  return nullptr;
}

}  // namespace

struct ObjectBuilder::Build {
  // Values written under an abstract class, which wait for the object to get a component derived from it.
  struct BaseValues {
    Ref<Object> object;
    const Type* base;
    DataNode values;
  };

  bool isLevel = false;
  std::string templatePath;
  std::vector<Ref<Object>> roots;
  std::map<const Object*, std::string> describedAt;
  std::map<const Object*, std::shared_ptr<const Drawing>> rooms;
  std::vector<BaseValues> baseValues;
  std::deque<std::function<void()>> references, afterwards;
  std::map<std::type_index, std::shared_ptr<void>> notes;

  ObjectBuilder Root(const std::string& name) {
    const auto known = std::ranges::find_if(roots, [&](const Ref<Object>& root) { return root->name == name; });
    return {known != roots.end() ? *known : roots.emplace_back(World::CreateDormant(name)), this};
  }

  // Looks for references again before each later step: when an Afterwards step queues one, it is
  // resolved before the next such step runs. A step leaves its queue before it runs, as it may add
  // to it.
  void RunDeferred() {
    while (!references.empty() || !afterwards.empty()) {
      auto& queue = references.empty() ? afterwards : references;
      const std::function<void()> step = std::move(queue.front());
      queue.pop_front();
      step();
    }
  }

  std::vector<Ref<Object>> Run(const std::function<void()>& describe) {
    try {
      describe();
      // Checked only now, since a derived component may be described after the abstract class. One
      // that an Afterwards step adds comes too late.
      for (const BaseValues& unused : baseValues)
        unused.values.Fail("the class is abstract, and the object has none derived from it");
      RunDeferred();
      for (const auto finisher : Finishers()) {
        for (const Ref<Object>& root : roots) {
          // Subtree gives a list made beforehand, so a finisher may add children, which it is not
          // itself called for.
          for (const Ref<Object>& made : root->Subtree()) finisher({made, this});
        }
        RunDeferred();
      }
      return roots;
    } catch (...) {
      for (const Ref<Object>& root : roots) root->DestroyNow();
      throw;
    }
  }
};

std::vector<Ref<Object>> ObjectBuilder::BuildLevel(const DataNode& level) {
  Build build{.isLevel = true};
  return build.Run([&] {
    for (const DataNode* layer : LayersOf(level)) {
      for (const DataNode& entry : layer->Entries()) {
        if (entry.Key() != "use") build.Root(entry.Key()).Apply(entry);
      }
    }
  });
}

Ref<Object> ObjectBuilder::BuildTemplate(const DataNode& description, std::string_view path) {
  Build build{.templatePath = std::string(path)};
  const std::string name(path.substr(path.rfind('/') + 1));
  return build.Run([&] { build.Root(name).Apply(description); }).front();
}

void ObjectBuilder::Apply(const DataNode& description) const {
  build_->describedAt[object.Get()] = fmt::format("{}:{}", description.File(), description.Line());
  const std::vector<const DataNode*> layers = LayersOf(description);
  // The stage is the outer loop, so a room that the description sets itself is there before its
  // template's `at` needs it.
  for (const Stage stage : {Stage::Room, Stage::Place, Stage::Content}) {
    for (const DataNode* layer : layers) {
      for (const DataNode& entry : layer->Entries()) Blaming(entry, [&] { ApplyKey(entry, stage); });
    }
  }
}

void ObjectBuilder::ApplyKey(const DataNode& entry, Stage stage) const {
  const std::string& key = entry.Key();
  // Shorthands come before classes, so one hides a component class of the same name.
  if (const KnownShorthand* shorthand = Shorthands().Find(key)) {
    if (shorthand->stage == stage) shorthand->apply(*this, entry);
    return;
  }
  if (stage != Stage::Content || key == "use") return;
  if (key.starts_with('/')) return Child(key).Apply(entry);
  const Type* type = Type::Find(key);
  if (!type || type->kind != Type::Kind::Component) entry.Fail("expected a component class, a shorthand or a /child");
  ApplyComponents(*type, entry);
}

void ObjectBuilder::ApplyComponents(const Type& type, const DataNode& values) const {
  // An abstract class cannot be added. Its values go to the first component derived from it, or
  // wait for one to come.
  if (!type.makeComponent) {
    if (const Ref<Component> derived = ComponentOf(object, type)) return SetMembers(derived, values);
    return build_->baseValues.push_back({object, &type, values});
  }
  // The nth map sets the nth component of exactly this class, and more are added when those run
  // out. With one present and three maps, the first map changes it and two are made.
  std::vector<Ref<Component>> present = object->Components();
  std::erase_if(present, [&](const Ref<Component>& component) { return &component->GetType() != &type; });
  std::size_t index = 0;
  for (const DataNode& members : values.OneOrMany()) {
    if (index == present.size()) present.push_back(object->Add(type.makeComponent()));
    const Ref<Component> component = present[index++];
    // Waiting values go on before the component's own, which override them. They leave the list at
    // once, so only the first derived component gets them.
    std::erase_if(build_->baseValues, [&](const Build::BaseValues& waiting) {
      if (waiting.object != object || !type.IsA(*waiting.base)) return false;
      SetMembers(component, waiting.values);
      return true;
    });
    SetMembers(component, members);
  }
}

ObjectBuilder ObjectBuilder::Child(std::string_view path) const {
  Ref<Object> child = object;
  for (const std::string_view name : Split(path, '/')) {
    const Ref<Object> present = child->FindChild(name);
    child = present ? present : World::Create(std::string(name), child);
  }
  return For(child);
}

void ObjectBuilder::SetMembers(Ref<Component> component, const DataNode& values) const {
  for (const DataNode& entry : values.Entries()) {
    const Member* member = component->GetType().FindMember(entry.Key());
    // A target may be described further down, so references wait until everything exists. An
    // unknown key is not held back: it goes on to SetMember, which fails at once.
    if (member && HoldsReferences(*member->type)) {
      build_->references.emplace_back([*this, component, entry] { SetMember(Instance::Of(*component), entry); });
    } else {
      SetMember(Instance::Of(*component), entry);
    }
  }
}

void ObjectBuilder::SetMember(Instance instance, const DataNode& entry) const {
  const Member* member = instance.type->FindMember(entry.Key());
  if (!member || !member->isData) {
    std::vector<std::string_view> names;
    for (const Member* each : instance.type->AllMembers()) {
      if (each->isData) names.push_back(each->name);
    }
    entry.Fail(fmt::format("expected a member of {}: {}", instance.type->name, fmt::join(names, ", ")));
  }
  Blaming(entry, [&] { member->Set(instance, ReadValue(*member->type, entry)); });
}

Value ObjectBuilder::ReadValue(const Type& type, const DataNode& node) const {
  // Uses the object's place as it is now, so the Place stage must be over. With the room at (10,
  // 0) and a shape's centre at (3, 2), the world point is (13, 2), and an unturned, unscaled
  // object at (12, 0) gets (1, 2).
  const auto localPoint = [&] { return object->ToWorld().Inverse().Point(WorldPoint(node)); };
  switch (type.kind) {
    case Type::Kind::Bool:
      return {node.Bool()};
    case Type::Kind::Int:
      return {node.Int()};
    case Type::Kind::Long:
      return {std::int64_t{node.Int()}};
    case Type::Kind::Float:
      return {node.Float()};
    case Type::Kind::Double:
      return {double{node.Float()}};
    case Type::Kind::String:
      return {node.Text()};
    case Type::Kind::Color:
      return {node.AsColor()};
    case Type::Kind::Vec2:
      return {node.IsScalar() ? localPoint() : node.AsVec2()};
    case Type::Kind::Vec3:
      return {node.IsScalar() ? Vec3(localPoint(), 0) : node.AsVec3()};
    case Type::Kind::Object:
    case Type::Kind::Component:
      return ReadReference(type, node);
    case Type::Kind::Enum: {
      if (const int* number = type.enumerators.Find(node.Text())) return {*number};
      std::vector<std::string_view> names;
      for (const auto& [name, number] : type.enumerators) names.push_back(name);
      node.Fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
    }
    case Type::Kind::List: {
      Value::List items;
      if (type.element->kind == Type::Kind::Vec2 && node.IsScalar()) {
        for (const Vec2 point : LocalOutline(node)) items.push_back({point});
      } else {
        for (const DataNode& item : node.Items()) items.push_back(ReadValue(*type.element, item));
      }
      return {std::move(items)};
    }
    case Type::Kind::Map: {
      Value::Map map;
      for (const DataNode& entry : node.Entries()) {
        map.keys.push_back({entry.Key()});
        map.values.push_back(ReadValue(*type.element, entry));
      }
      return {std::move(map)};
    }
    case Type::Kind::Record: {
      if (!type.makeRecord) break;
      // Always a new record, so a later description replaces the whole of a template's and does
      // not merge with it.
      const Value::Record record{&type, type.makeRecord()};
      for (const DataNode& entry : node.Entries()) SetMember(Instance::Of(record), entry);
      return {record};
    }
    case Type::Kind::Bytes:
      break;
  }
  node.Fail("level data cannot set this member");
}

Value ObjectBuilder::ReadReference(const Type& type, const DataNode& node) const {
  if (node.IsEmpty()) return {};
  const Ref<Object> target = FindNearest(object, node.Text());
  if (!target) node.Fail(fmt::format("there is no object '{}'", node.Text()));
  if (type.kind == Type::Kind::Object) return {target};
  // Only the nearest object of that name is asked; one further away that has the component is not
  // looked for.
  const Ref<Component> component = ComponentOf(target, type);
  if (!component) node.Fail(fmt::format("{} has no {}", target->Path(), type.name));
  return {component};
}

void ObjectBuilder::SetRoom(std::shared_ptr<const Drawing> drawing) const {
  build_->rooms[object.Get()] = std::move(drawing);
}

// Climbs, so a room further in hides the outer one. Each build knows only its own rooms: a
// template made while the game runs does not see those of the level.
ObjectBuilder::Room ObjectBuilder::FindRoom() const {
  for (Ref<Object> above = object; above; above = above->Parent()) {
    if (const auto room = build_->rooms.find(above.Get()); room != build_->rooms.end()) return {room->second, above};
  }
  return {};
}

ObjectBuilder::Room ObjectBuilder::GetRoom(const DataNode& asker) const {
  const Room room = FindRoom();
  if (!room.drawing) asker.Fail("this needs a room, and neither the object nor one above it has `room:`");
  return room;
}

// The result points into the drawing, which the build's table of rooms keeps alive after the local
// copy is gone.
const Drawing::Shape& ObjectBuilder::Shape(const DataNode& id) const {
  const Room room = GetRoom(id);
  const Drawing::Shape* shape = room.drawing->FindShape(id.Text());
  if (!shape) id.Fail(fmt::format("{} has no shape '{}'", room.drawing->path, id.Text()));
  return *shape;
}

Vec2 ObjectBuilder::WorldPoint(const DataNode& place) const {
  const Room room = GetRoom(place);
  const Affine& toWorld = room.origin->ToWorld();
  if (place.IsList()) return toWorld.Point(place.AsVec2());
  if (const Drawing::Shape* shape = room.drawing->FindShape(place.Text())) return toWorld.Point(shape->center);
  if (const Drawing::Group* group = room.drawing->FindGroup(place.Text())) return toWorld.Point(group->pivot);
  place.Fail(fmt::format("{} has no shape or group '{}'", room.drawing->path, place.Text()));
}

void ObjectBuilder::NoteNumbers(Ref<Object> placed, const DataNode& place) const {
  if (!place.IsList() || !build_->isLevel || Contains(place.File(), "prefabs/")) return;
  const Room room = FindRoom();
  // The object that has the room is left out, and so is [0, 0] below: [0, 0, 5] marks nothing, [0,
  // 3] does. Having no room is no error here.
  if (!room.drawing || room.drawing->shapes.empty() || room.origin == placed) return;
  const std::span<const DataNode> numbers = place.Items();
  if (numbers.size() >= 2 && (numbers[0].Float() != 0 || numbers[1].Float() != 0)) placed->placedByNumbers = true;
}

// An id gives points in the room's space, which one combined transform takes through the world
// into the object's own, so the object must have its place already.
Polygon ObjectBuilder::LocalOutline(const DataNode& shape) const {
  if (shape.IsScalar())
    return (object->ToWorld().Inverse() * GetRoom(shape).origin->ToWorld()).Points(Shape(shape).points);
  Polygon outline;
  for (const DataNode& point : shape.Items()) outline.push_back(point.AsVec2());
  return outline;
}

void ObjectBuilder::Afterwards(std::function<void()> step) const { build_->afterwards.push_back(std::move(step)); }

// Objects that Child made on the way have no description, so the place is that of the nearest
// ancestor with one, while the path is the object's own.
void ObjectBuilder::Fail(std::string_view problem) const {
  Ref<Object> described = object;
  while (described->Parent() && !build_->describedAt.contains(described.Get())) described = described->Parent();
  throw DataError(fmt::format("{}: {}: {}", build_->describedAt[described.Get()], object->Path(), problem));
}

bool ObjectBuilder::IsBuildingLevel() const { return build_->isLevel; }
const std::string& ObjectBuilder::TemplatePath() const { return build_->templatePath; }
std::shared_ptr<void>& ObjectBuilder::NotesSlot(const std::type_info& type) const { return build_->notes[type]; }

bool ObjectBuilder::AddShorthand(std::string_view key, Shorthand shorthand, Stage stage) {
  // Thrown from a static initialiser, this ends the program at its start.
  if (Shorthands().Contains(key)) throw std::logic_error(fmt::format("two shorthands are called '{}'", key));
  Shorthands().Set(key, {shorthand, stage});
  return true;
}

bool ObjectBuilder::AddFinisher(void (*finisher)(ObjectBuilder)) {
  Finishers().push_back(finisher);
  return true;
}
