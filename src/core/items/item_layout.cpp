/*
 * Completes an item's object from its level entry and from what the room draws under the item's
 * id. BuildItem sets the position from the drawing, applies the entry, during which the shorthands
 * below build what its keys ask for, and then adds the parts that are still lacking. The tap
 * shorthand leaves a TapSaid note, which keeps BuildImpliedParts from adding a shape over it. Tap
 * depth and geometry center come last, because they are measured on the finished parts. A finisher
 * then checks the layout of objects that carry an AItem.
 */
#include "core/items/item_layout.h"

#include <cctype>
#include <unordered_set>

#include "core/items/item.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/assets/room.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/renderer.h"
#include "presentation/lights/light_manager.h"
#include "save/store_shorthand.h"

namespace {

constexpr char kTapTag[] = "ItemCollider";
constexpr char kStandHelper[] = "Helpers/StandHelper";
constexpr char kGeometryCenter[] = "Helpers/GeometryCenter";
constexpr char kBubbleHelper[] = "Helpers/CenterBubbleHelper";
// The pointer ignores whatever is nearer than -9.
constexpr float kNearestTapZ = -8.9f;

// "UnderBed" gives "under_bed" and "TV_Set" gives "tv_set".
std::string SnakeCase(std::string_view name) {
  // An underscore goes only between a small letter and a capital, so "TVSet" gives "tvset" and
  // "Lamp2On" gives "lamp2on". The letters are unsigned because std::isupper and its like are
  // undefined for negative values.
  std::string id;
  unsigned char previous = 0;
  for (const unsigned char letter : name) {
    if (std::isupper(letter) && std::islower(previous)) id += '_';
    id += static_cast<char>(std::tolower(letter));
    previous = letter;
  }
  return id;
}

// The parsed node is labelled with the place of the entry that led to it, since it has no line of
// its own.
DataNode Implied(const std::string& yaml, const DataNode& by) {
  return DataNode::Parse(yaml, fmt::format("{}:{}, implied", by.File(), by.Line()));
}

// What a room has under the name of one item.
class Drawn {
 public:
  // An id in the entry wins over the object's name. The description is kept by reference and must
  // outlive this object; the drawing may be null, which the lookups treat as nothing drawn.
  Drawn(ObjectBuilder item, const DataNode& description) : drawing_(item.FindRoom().drawing), by_(description) {
    const DataNode* given = description.Find("id");
    id = given ? given->Text() : SnakeCase(item.object->name);
  }

  std::string id;

  bool HasPicture() const { return drawing_ && drawing_->FindGroup(id); }
  // The id of the first shape or group that exists of those with these endings.
  std::optional<DataNode> Find(std::initializer_list<const char*> endings) const {
    // The order of the endings is the order of preference. The result is the bare name as a node,
    // so it can be used like an id written in the entry.
    for (const char* ending : endings) {
      const std::string name = id + ending;
      if (drawing_ && (drawing_->FindShape(name) || drawing_->FindGroup(name))) return Implied(name, by_);
    }
    return std::nullopt;
  }

 private:
  std::shared_ptr<const Drawing> drawing_;
  const DataNode& by_;
};

// Several ids put several colliders on the one holder. CheckLayout later recognises tap shapes by
// this tag.
void AddTapShapes(ObjectBuilder holder, const DataNode& ids) {
  holder.object->tag = kTapTag;
  for (const DataNode& id : ids.OneOrMany()) AddPickCollider(holder, id);
}

template <class T>
std::vector<Ref<T>> AllIn(Ref<Object> item, std::string_view part) {
  const Ref<Object> holder = item->FindChild(part);
  return holder ? holder->GetAllBelow<T>() : std::vector<Ref<T>>();
}

// Of two items that overlap, the one that is seen takes the tap.
void BringTapShapesToPicture(Ref<Object> item) {
  const Ref<Object> collider = item->FindChild("Collider");
  const std::vector<Ref<Renderer>> pictures = AllIn<Renderer>(item, "Mesh");
  // A collider that already has a local depth keeps it. Otherwise the first picture decides: one
  // at -3 passes on -3, one at -12 passes on -8.9.
  if (!collider || collider->LocalPosition().z != 0 || pictures.empty()) return;
  collider->SetZ(std::max(pictures.front()->object->Position().z, kNearestTapZ));
}

void MarkCenterOfTapShapes(ObjectBuilder item) {
  const std::vector<Ref<PickCollider>> shapes = AllIn<PickCollider>(item.object, "Collider");
  // Only the first shape is measured, by the middle of the rectangle around its outline. A center
  // that the entry or the room has given stays.
  if (shapes.empty() || item.object->FindChild(kGeometryCenter)) return;
  item.Child(kGeometryCenter).object->SetPosition(Rect::Around(shapes.front()->WorldOutline()).Center());
}

void FaceItem(Ref<Object> item, Ref<Object> stand) {
  const Ref<Object> center = item->FindChild(kGeometryCenter);
  // The scale mirrors the stand helper by the side on which the item lies. The geometry center is
  // preferred to the item's origin, which may lie elsewhere.
  stand->SetLocalScale(Vec2(Sign((center ? center : item)->Position().x - stand->Position().x), 1));
}

void BuildStandHelper(ObjectBuilder item, const DataNode& description) {
  const ObjectBuilder stand = item.Child(kStandHelper);
  BuildHelper(stand, description);
  // Only a map can name a facing. The turn is put off because the geometry center may be built
  // after the stand, as it is in BuildImpliedParts.
  if (!description.IsMap() || !description.Find("facing"))
    item.Afterwards([=] { FaceItem(item.object, stand.object); });
}

// The objects whose entry or one of its templates says how they are tapped, "tap: none" too: only the others take
// their tap shape from the room.
struct TapSaid {
  std::unordered_set<const Object*> objects;
};

void BuildImpliedParts(ObjectBuilder item, const Drawn& drawn, const DataNode& description) {
  // Has to be asked before Child(), which makes the part when it is not there.
  const auto lacks = [&](std::string_view part) { return !item.object->FindChild(part); };
  const auto helper = [&](std::string_view path, const char* ending) {
    if (const auto place = drawn.Find({ending}); place && lacks(path)) BuildHelper(item.Child(path), *place);
  };

  // One renderer anywhere below the item is enough to leave the room's picture out.
  if (drawn.HasPicture() && item.object->GetAllBelow<Renderer>().empty())
    item.Child("Mesh").Child(drawn.id).Apply(Implied("sprite: " + drawn.id, description));
  // Looking for colliders would not do alone: after "tap: none" there are none, and yet the room's
  // shape must not be added.
  const bool tapSaid = item.NotesOf<TapSaid>().objects.contains(item.object.Get());
  if (!tapSaid && item.object->GetAllBelow<PickCollider>().empty()) {
    // A shape drawn for tapping goes before the picture's own outline.
    if (const auto shape = drawn.Find({"_tap", ""})) AddTapShapes(item.Child("Collider"), *shape);
  }
  if (const auto place = drawn.Find({"_stand"}); place && lacks(kStandHelper)) BuildStandHelper(item, *place);
  helper(kGeometryCenter, "_center");
  helper(kBubbleHelper, "_bubble");
}

void CheckLayout(ObjectBuilder builder, const AItem& item) {
  const Ref<Object> object = builder.object;
  for (const Ref<PickCollider>& shape : object->GetAllBelow<PickCollider>()) {
    // Shapes of an item nested in this one are passed over here, as they belong to the nearest
    // AItem above them.
    if (shape->object->tag != kTapTag || shape->object->FindAbove<AItem>() != &item) continue;
    const Ref<Object> collider = object->FindChild("Collider");
    if (!collider || (shape->object != collider && shape->object->Parent() != collider))
      builder.For(shape->object).Fail("a tap shape belongs on \"Collider\" or on a child of it");
  }
  if (const Ref<Object> light = object->FindChild("Light"); light && !light->Find<LightManager>())
    builder.Fail("its \"Light\" has no LightManager");
  // The checks below need the surrounding level, such as the subroom above the item.
  if (!builder.IsBuildingLevel()) return;

  // Glimkin drops a walk whose goal is exactly (0, 0), so such a helper would leave the item out
  // of reach.
  if (const Ref<Object> stand = object->FindChild(kStandHelper); stand && Vec2(stand->Position()) == Vec2())
    builder.Fail("he never walks to a stand helper at (0, 0)");
  const Ref<SubGameScene> scene = object->FindAbove<SubGameScene>();
  if (item.backButtonEnabled && !(scene && scene->object->FindChild(SubGameScene::kBackButton)))
    builder.Fail(fmt::format("it is the way back, but its subroom has no \"{}\"", SubGameScene::kBackButton));
}

void FinishItem(ObjectBuilder builder) {
  const Ref<AItem> item = builder.object->Find<AItem>();
  if (!item) return;
  CheckLayout(builder, *item);
  // The icon goes by the object's name, not by the id in the entry: "OldKey" gives "old_key".
  if (item.Is<ICollectable>() && item->inventoryIconFile.empty())
    item->inventoryIconFile = SnakeCase(builder.object->name);
  StoreItemByDefault(builder);
}

// The variable exists for its initializer, which registers the finisher before the program's
// levels are built.
[[maybe_unused]] const bool kFinishesItems = ObjectBuilder::AddFinisher(FinishItem);

}  // namespace

void BuildHelper(ObjectBuilder helper, const DataNode& description) {
  // A scalar, such as the id that Drawn::Find yields, or a list is resolved to a point; a map is
  // applied key by key.
  if (description.IsScalar() || description.IsList()) {
    helper.object->SetPosition(helper.WorldPoint(description));
    helper.NoteNumbers(helper.object, description);
  } else {
    helper.Apply(description);
  }
}

void BuildItem(ObjectBuilder item, const DataNode& description) {
  const Drawn drawn(item, description);
  // Here the picture goes before the tap shape, the other way round than for tapping. The position
  // is set before the entry is applied, so that the entry has the last word.
  if (const auto place = drawn.Find({"", "_tap"})) item.object->SetPosition(item.WorldPoint(*place));
  item.Apply(description);
  BuildImpliedParts(item, drawn, description);
  BringTapShapesToPicture(item.object);
  MarkCenterOfTapShapes(item);
}

// BuildItem has read it by the time that the keys are applied.
SHORTHAND(id) {
  // The key is only checked here. An object without a parent has no room around it that could draw
  // it.
  if (!value.IsScalar() || !builder.object->Parent())
    value.Fail("expected the id under which the room draws this item");
}

SHORTHAND(tap) {
  // Noted before the return for "none", which would otherwise look like an entry that says
  // nothing.
  builder.NotesOf<TapSaid>().objects.insert(builder.object.Get());
  if (value.IsScalar() && value.Text() == "none") return;
  // An id or a list puts the shapes on "Collider" itself; a map makes one child for each key.
  // CheckLayout accepts just these two depths.
  if (!value.IsMap()) return AddTapShapes(builder.Child("Collider"), value);
  for (const DataNode& named : value.Entries()) AddTapShapes(builder.Child("Collider").Child(named.Key()), named);
}

SHORTHAND(meshes) {
  for (const DataNode& named : value.Entries()) {
    const ObjectBuilder mesh = builder.Child("Mesh").Child(named.Key());
    // A scalar names the sprite and the key names the child: "door: door_open" makes a child
    // "door" that shows door_open.
    if (named.IsScalar()) {
      mesh.Apply(Implied("sprite: " + named.Text(), named));
      continue;
    }
    // Without a sprite or skeleton the key doubles as the sprite. It is applied first, so that the
    // entry's own keys act on a mesh that has its picture.
    if (!named.Find("sprite") && !named.Find("skeleton")) mesh.Apply(Implied("sprite: " + named.Key(), named));
    mesh.Apply(named);
  }
}

SHORTHAND(stand) { BuildStandHelper(builder, value); }
SHORTHAND(center) { BuildHelper(builder.Child(kGeometryCenter), value); }
SHORTHAND(bubble) { BuildHelper(builder.Child(kBubbleHelper), value); }

// Switches the tap shapes alone; the item and its picture stay as they are.
SHORTHAND(enabled) { builder.Child("Collider").object->SetActive(value.Bool()); }
SHORTHAND(visible) { builder.Child("Mesh").object->SetActive(value.Bool()); }
