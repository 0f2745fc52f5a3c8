#include "engine/assets/room.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"

namespace {

constexpr float kBackgroundDepth = 20;
// Before everyone who stands on the floor, and behind bubbles.
constexpr float kForegroundDepth = -8.5f;

struct Claims {
  // By room origin and id. An empty object stands for a group that is not shown as a sprite at all.
  std::map<std::pair<const Object*, std::string>, Ref<Object>> holders;
};

// From the room's origin; nothing for a group that keeps the depth of its object.
std::optional<float> DepthOf(const Drawing::Group& group, const Drawing& drawing) {
  const std::string* depth = group.attributes.Find("z");
  if (!depth) return std::nullopt;
  if (*depth == "floor") return group.attributes.Contains("pin") ? group.pivot.y : group.bounds.min.y;
  if (*depth == "front") return kForegroundDepth;
  if (*depth == "back") return kBackgroundDepth;
  return DataNode::Parse(*depth, fmt::format("{}.svg#{}", drawing.path, group.id)).Float();
}

bool Glows(const Drawing::Group& group, const Drawing& drawing) {
  return group.attributes.Contains("glow") || (group.parent >= 0 && Glows(drawing.groups[group.parent], drawing));
}

// The object must be in its place already.
void Show(Ref<Object> object, const Drawing::Group& group, const ObjectBuilder::Room& room) {
  TakeDepthOfGroup(object, room, group.id);
  if (group.attributes.Contains("hidden")) object->SetActive(false);
  if (!group.sprite) return;
  const Ref<SpriteRenderer> renderer = object->FindOrAdd<SpriteRenderer>();
  renderer->sprite = group.sprite;
  renderer->order = group.paintOrder;
  renderer->glow = Glows(group, *room.drawing);
}

void ShowClaimed(ObjectBuilder builder, const DataNode& value, const std::string& id) {
  if (id.find('/') != id.npos) {
    builder.object->FindOrAdd<SpriteRenderer>()->sprite = Sprite::Load(id);
    return;
  }
  const ObjectBuilder::Room room = builder.GetRoom(value);
  const Drawing::Group* group = room.drawing->FindGroup(id);
  if (!group) value.Fail(fmt::format("{} has no group '{}'", room.drawing->path, id));
  builder.NotesOf<Claims>().holders[{room.origin.Get(), id}] = builder.object;
  builder.object->SetPosition(room.origin->ToWorld().Point(group->pivot));
  Show(builder.object, *group, room);
}

// Each group that is left becomes a child of what shows the group around it, or else of "Background".
void ShowUnclaimed(ObjectBuilder builder, const ObjectBuilder::Room& room) {
  const auto& claimed = builder.NotesOf<Claims>().holders;
  const std::vector<Drawing::Group>& groups = room.drawing->groups;
  std::vector<Ref<Object>> holders;
  for (const Drawing::Group& group : groups) {
    const bool isNested = group.parent >= 0;
    const Ref<Object> parent = isNested ? holders[group.parent] : builder.Child("Background").object;
    if (const auto claim = claimed.find({room.origin.Get(), group.id}); claim != claimed.end()) {
      holders.push_back(claim->second);
    } else if (!parent || group.bounds.Size() == Vec2()) {
      holders.emplace_back();
    } else {
      const Ref<Object> object = holders.emplace_back(World::Create(group.id, parent));
      object->SetLocalPosition(Vec3(group.pivot - (isNested ? groups[group.parent].pivot : Vec2()), 0));
      Show(object, group, room);
    }
  }
}

}  // namespace

void TakeDepthOfGroup(Ref<Object> object, const ObjectBuilder::Room& room, std::string_view id) {
  const Drawing::Group* group = room.drawing->FindGroup(id);
  if (const std::optional<float> depth = group ? DepthOf(*group, *room.drawing) : std::nullopt)
    object->SetZ(room.origin->Position().z + *depth);
}

void ClaimGroup(ObjectBuilder builder, const ObjectBuilder::Room& room, std::string_view id) {
  builder.NotesOf<Claims>().holders.try_emplace({room.origin.Get(), std::string(id)});
}

SHORTHAND(room, Room) {
  const std::string inRooms = "rooms/" + value.Text();
  const ObjectBuilder::Room room{Drawing::Load(Drawing::Exists(inRooms) ? inRooms : value.Text()), builder.object};
  builder.SetRoom(room.drawing);
  builder.Child("Background").object->SetLocalPosition({0, 0, kBackgroundDepth});
  // Twice, so that it comes after the claims that others put off until afterwards.
  builder.Afterwards([=] { builder.Afterwards([=] { ShowUnclaimed(builder, room); }); });
}

// It places its object ahead of the Place stage, so that `at`, `position` and `z` have the last word.
SHORTHAND(sprite, Room) { ShowClaimed(builder, value, value.IsEmpty() ? builder.object->name : value.Text()); }

SHORTHAND(mesh) {
  for (const DataNode& item : value.OneOrMany()) {
    const std::string& id = item.Text();
    ShowClaimed(builder.Child("Mesh").Child(id.substr(id.rfind('/') + 1)), item, id);
  }
}
