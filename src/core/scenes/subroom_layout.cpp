/*
 * Turns the entries of a subroom's description into objects and components. Each shorthand takes
 * the value under its key and adds to the object being built: items, characters and helpers as
 * named children, the floor as a walkable area with a collider for taps, scrolling as camera
 * margins. Two finishers look at built objects, one to reject ambiguous child names and one to
 * choose what a checkpoint stores by default.
 */
#include <set>

#include "core/camera/camera_following.h"
#include "core/items/item_layout.h"
#include "core/player/glimkin.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/assets/room.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/pick_collider.h"
#include "engine/world/world.h"
#include "save/store_shorthand.h"

namespace {

// Behind the background, so that anything else takes a tap first.
constexpr float kGroundDepth = 30;

void BuildItems(ObjectBuilder holder, const DataNode& items) {
  for (const DataNode& item : items.Entries()) BuildItem(holder.Child(item.Key()), item);
}

void Face(Ref<Object> object, const DataNode& side) {
  if (side.Text() != "left" && side.Text() != "right") side.Fail("expected left or right");
  const Vec2 scale = object->LocalScale();
  // The sign comes from the side alone, so naming the same side twice does not flip the object
  // back: an x scale of -0.5 becomes 0.5 for right and stays -0.5 for left.
  object->SetLocalScale(Vec2(std::abs(scale.x) * (side.Text() == "left" ? -1.f : 1.f), scale.y));
}

// Code finds these children by name.
void CheckChildNames(ObjectBuilder builder) {
  constexpr std::string_view kHolders[] = {"Items", "NPCs", "GlobalHelpers", "Mesh", "Collider", "Helpers"};
  if (std::ranges::count(kHolders, builder.object->name) == 0) return;
  std::set<std::string_view> names;
  for (const Ref<Object>& child : builder.object->Children()) {
    if (!names.insert(child->name).second) builder.Fail(fmt::format("two children are named '{}'", child->name));
  }
}

void ChooseWhatIsStored(ObjectBuilder builder) {
  const Object& object = *builder.object;
  // The first match decides, so the order matters for an object that has several of these
  // components. One that has none gets no default here.
  if (object.Find<InitManagers>()) {
    StoreByDefault(builder, kManagersRank);
  } else if (object.Find<Glimkin>()) {
    StoreItemByDefault(builder, kProtagonistRank);
  } else if (object.Find<SubGameScene>() || object.Find<PathObstacle>()) {
    StoreByDefault(builder);
  }
}

// The constants exist for their initializers, which register the finishers during static
// initialization.
[[maybe_unused]] const bool kChecksNames = ObjectBuilder::AddFinisher(CheckChildNames);
[[maybe_unused]] const bool kChoosesStored = ObjectBuilder::AddFinisher(ChooseWhatIsStored);

}  // namespace

SHORTHAND(items) { BuildItems(builder.Child("Items"), value); }
SHORTHAND(npcs) { BuildItems(builder.Child("NPCs"), value); }

SHORTHAND(helpers) {
  // The tag has to be set before this runs, since it decides the holder: SubGameScene::Helper
  // searches only "GlobalHelpers".
  const ObjectBuilder holder = builder.Child(builder.object->tag == "GameScene" ? "GlobalHelpers" : "Helpers");
  for (const DataNode& helper : value.Entries()) BuildHelper(holder.Child(helper.Key()), helper);
}

SHORTHAND(facing) { Face(builder.object, value); }

SHORTHAND(start) {
  const std::vector<Ref<Object>> roots = World::Roots();
  const auto boy = std::ranges::find_if(roots, [](const Ref<Object>& root) { return root->tag == "Glimkin"; });
  if (boy == roots.end()) value.Fail("the protagonist must be described before his subroom");
  if (value.IsMap()) value.AllowOnly({"at", "facing"});
  // Either a bare point or a map with "at" and an optional "facing"; without the latter he keeps
  // the side he has.
  const DataNode& at = value.IsMap() ? value["at"] : value;
  (*boy)->SetPosition(builder.WorldPoint(at));
  builder.NoteNumbers(*boy, at);
  if (const DataNode* side = value.IsMap() ? value.Find("facing") : nullptr) Face(*boy, *side);
}

// A tap anywhere in the room sends him to the nearest point of the floor.
SHORTHAND(floor) {
  AddWalkableArea(builder.Child("NavigationMap"), value);
  const Ref<Object> ground = builder.Child("GroundCollider").object;
  const Rect frame = builder.GetRoom(value).drawing->frame;
  ground->tag = "GroundCollider";
  ground->SetLocalPosition({frame.Center(), kGroundDepth});
  ground->FindOrAdd<BoxCollider>()->size = frame.Size();
}

// The camera follows him sideways, as far as the room is drawn.
SHORTHAND(scrolls) {
  if (!value.Bool()) return;
  constexpr float kHalfView = SubGameScene::kCameraSize * SubGameScene::kWideScreen;
  const Rect frame = builder.GetRoom(value).drawing->frame;
  const Ref<CameraFollowingX> following = builder.object->FindOrAdd<CameraFollowingX>();
  // Half the view is 13.65 wide. A room from -20 to 20 gets margins of -6.35 and 6.35. One from
  // -10 to 10 is narrower than the view, and would get 3.65 and -3.65, the wrong way round; the
  // centre replaces both, and the camera stays at 0.
  following->leftMargin = std::min(frame.min.x + kHalfView, frame.Center().x);
  following->rightMargin = std::max(frame.max.x - kHalfView, frame.Center().x);
}
