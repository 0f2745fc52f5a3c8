/*
 * Feeds a script's mouse, finger, keys and axes to the game, and answers its questions about the
 * game's state. The two sides meet in world points: `aim` or `floor_towards` gives one, and
 * `point_at` turns it into a screen point and feeds it. Mouse and finger share one `hand` that
 * lasts between calls, so the effect of a call depends on those before it. The questions keep
 * nothing of their own and read the state at the moment they are asked.
 */
#include "game_functions.h"

#include "aiming.h"
#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/player/path_agent.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/base/text.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/game_service.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "lua_state.h"
#include "presentation/hints/dream_hint_manager.h"
#include "presentation/menus/menu_scene.h"
#include "save/level_serializer.h"

namespace {

using Arguments = const LuaState::Arguments&;

// The script's mouse or finger. A finger comes down only once it is told where.
struct Hand {
  bool isFinger = false;
  bool held = false;

  // The mouse is reported whether pressed or not. A finger's move while it is not held is dropped,
  // not remembered, so a `point_at` made before `left_button(true)` has to be repeated after it.
  void MoveTo(Vec2 screenPoint) const {
    if (!isFinger) Input::Feed::MouseMoved(screenPoint);
    if (isFinger && held) Input::Feed::Finger(0, screenPoint);
  }
  // Pressing with a finger sends nothing yet; the first MoveTo afterwards makes the touch. So a
  // tap is Hold(true), MoveTo, Hold(false), while a mouse click is MoveTo, Hold(true),
  // Hold(false).
  void Hold(bool down) {
    held = down;
    if (!isFinger) Input::Feed::Button(MouseButton::Left, held);
    if (isFinger && !held) Input::Feed::FingerLifted(0);
  }
} hand;

// Builds one flat table, in which a later entry hides an earlier one of the same name. A
// component's member called `state` would therefore replace the state put in first, while the
// position, `active` and the others below win over members. No object gives Nothing, which Lua
// sees as nil.
Value DescribeObject(Ref<Object> object) {
  Value table;
  if (!object) return table;
  if (const Ref<StateMachine> machine = object->Find<StateMachine>()) Put(table, "state", {machine->StateName()});
  for (const Ref<Component>& component : object->Components()) PutMembers(table, Instance::Of(*component));

  const Ref<AnimationsFramework> animations = object->Find<AnimationsFramework>();
  if (animations && animations->skeletonAnimation) {
    Put(table, "animation", {std::string(animations->Playing())});
    // By track, from 0: what plays beside the body's own animation, as an eye's on a track of its own.
    Value::List tracks;
    // Lua counts a list from 1, so the script finds track 0 at tracks[1].
    for (int track = 0; track < Skeleton::kTracks; ++track) tracks.push_back({std::string(animations->Playing(track))});
    Put(table, "tracks", {std::move(tracks)});
  }
  const Ref<AItem> item = object->Find<AItem>();
  // Having such a point makes the object tappable, and the same point decides whether it is on
  // screen. The object's position stands in only when there is none, so a covered object can be on
  // screen and yet not tappable.
  const std::optional<Vec2> aim = AimAt(object);
  Put(table, "x", {object->Position().x});
  Put(table, "y", {object->Position().y});
  Put(table, "z", {object->Position().z});
  Put(table, "turn", {object->Rotation()});
  Put(table, "facing", {static_cast<int>(Sign(object->Scale().x))});
  Put(table, "active", {object->IsActive()});
  Put(table, "visible", {item ? item->IsItemVisible() : object->IsActive()});
  Put(table, "tappable", {aim.has_value()});
  Put(table, "on_screen", {IsInView(aim.value_or(object->Position()))});
  return table;
}

// Each way to fail has its own message, which reaches the script as a Lua error. AimAt prefers a
// point in view, so if its answer is outside, the object can be picked, but nowhere on the screen.
Vec2 AimForPlayer(const std::string& name) {
  const Ref<Object> target = FindForScript(name);
  if (!target) throw std::runtime_error(fmt::format("there is no object '{}'", name));
  const std::optional<Vec2> aim = AimAt(target);
  if (!aim) throw std::runtime_error(fmt::format("{} is hidden, disabled or covered", target->Path()));
  if (!IsInView(*aim)) throw std::runtime_error(fmt::format("{} is off screen", target->Path()));
  return *aim;
}

// One failing condition is enough to deny rest. Having no subroom is one; an absent protagonist
// counts as standing still.
bool IsAtRest() {
  return GameSceneManager::actualSubScene && CursorManager::ShowCursor() && FadeManager::direction == 0 &&
         !FadeManager::FadeInProgress() && !LevelSerializer::IsDeserializing && !Levels::IsLoadPending() &&
         !(Globals::glimkin && Globals::glimkin->IsWalking());
}

std::optional<Vec2> SlotOf(const std::string& name) {
  for (const InventoryEntry& entry : InventoryManager::inventoryItemsList) {
    if (entry->name == name) return entry->inventoryItemGameObject->Position();
  }
  return std::nullopt;
}

std::vector<std::string> Checkpoints() {
  std::vector<std::string> names;
  for (const auto& entry : LevelSerializer::SavedGames()[ToLower(Levels::Name())]) names.push_back(entry.Name);
  return names;
}

// The visit wraps whichever type the setting holds, so the script gets it unconverted. A key that
// is not found gives Nothing, distinct from a stored zero.
Value Preference(const std::string& key) {
  const std::optional<Preferences::Setting> setting = Preferences::Find(key);
  return setting ? std::visit([](const auto& content) { return Value{content}; }, *setting) : Value();
}

// How far a point lies off the walkable area of the subroom: 0 on it, nothing where nobody walks, nor while his path
// agent is off, as a rolling head's is: what he is then is kept to no area, and another body's may be the level's.
Value OffWalkable(Vec2 point) {
  const Ref<NavigationMap> map = NavigationMap::Current();
  if (!GameSceneManager::actualSubScene || !GameSceneManager::IsWalkingScene() || !map) return {};
  const Ref<Glimkin> boy = Globals::glimkin;
  if (boy && !(boy->agent && boy->agent->IsEnabled())) return {};
  // The walkable test is needed because a point well inside has a closest edge too, at some
  // distance. A point 0.3 beyond the edge gives 0.3, one inside gives 0.
  return {map->IsWalkable(point) ? 0.f : glm::distance(point, map->ClosestEdgePoint(point))};
}

// Uses the same two tests as AimForPlayer, so a covered item is left out. Two items of one name
// are listed twice.
std::vector<std::string> ItemsInView() {
  std::vector<std::string> names;
  for (const Ref<AItem>& item : World::All<AItem>()) {
    const std::optional<Vec2> aim = AimAt(item->object);
    if (aim && IsInView(*aim)) names.push_back(item->object->name);
  }
  return names;
}

}  // namespace

void DefineInput(LuaState& lua) {
  // To be called while nothing is held: the release goes to whichever of mouse and finger is
  // chosen at that moment.
  lua.Define("use_finger", [](Arguments a) { hand.isFinger = a.Flag(0); });
  // Converted once, with the camera as it stands now. If the view moves later, the script has to
  // point again.
  lua.Define("point_at", [](Arguments a) { hand.MoveTo(Camera::Main()->WorldToScreen(a.Point())); });
  lua.Define("left_button", [](Arguments a) { hand.Hold(a.Flag(0)); });
  // Goes past `hand`, so it is a mouse button even after `use_finger`.
  lua.Define("right_button", [](Arguments a) { Input::Feed::Button(MouseButton::Right, a.Flag(0)); });
  lua.Define("key", [](Arguments a) { Input::Feed::Key(a.Text(0), a.Flag(1)); });
  lua.Define("axis", [](Arguments a) { Input::Feed::Axis(a.Text(0), a.Number(1)); });
  lua.Define("focus", [](Arguments a) { Application::SetPaused(!a.Flag(0)); });
}

void DefineQuestions(LuaState& lua) {
  lua.Define("now", [](Arguments) { return Time::RealNow(); });
  lua.Define("time_scale", [](Arguments) { return Time::scale; });
  lua.Define("level", [](Arguments) { return Levels::Name(); });
  lua.Define("built", [](Arguments a) { return Levels::IsBuilt(a.Text(0)); });
  lua.Define("leaving", [](Arguments) { return !GameSceneManager::exitLevel.empty(); });
  lua.Define("subroom", [](Arguments) { return GameSceneManager::actualSubScene; });
  lua.Define("locked", [](Arguments) { return !CursorManager::ShowCursor(); });
  // Where the dog is played beside him, its death ends the game as well.
  lua.Define("game_over", [](Arguments) {
    return std::ranges::any_of(std::array{Globals::glimkin, Globals::devirez},
                               [](const Ref<Glimkin>& body) { return body && body->gameOverCoroutineInProgress; });
  });
  lua.Define("in_menu", [](Arguments) { return MenuScene::isVisible; });
  lua.Define("in_effort", [](Arguments) { return CursorManager::effortCursor; });
  lua.Define("dreaming", [](Arguments) { return Globals::glimkin && Globals::glimkin->dreamHints->IsDreaming(); });
  lua.Define("carried", [](Arguments) { return InventoryManager::CarriedNames(); });
  lua.Define("checkpoints", [](Arguments) { return Checkpoints(); });
  lua.Define("achievements", [](Arguments) { return GameService::Achievements(); });
  lua.Define("pref", [](Arguments a) { return Preference(a.Text(0)); });
  lua.Define("hint", [](Arguments) {
    // The protagonist must exist here. An empty name becomes nil because an empty string counts as
    // true in Lua, and `if driver.hint()` would succeed with no hint.
    const std::string name = Globals::glimkin->dreamHints->DreamToShow();
    return name.empty() ? Value() : Value{name};
  });
  lua.Define("object", [](Arguments a) { return DescribeObject(FindForScript(a.Text(0))); });
  lua.Define("items_in_view", [](Arguments) { return ItemsInView(); });
  lua.Define("off_walkable", [](Arguments a) { return OffWalkable(a.Point()); });
  lua.Define("painted", [](Arguments a) {
    Value bounds;
    const Ref<Object> object = FindForScript(a.Text(0));
    const std::optional<Rect> painted = object ? PaintedBounds(object) : std::nullopt;
    if (!painted) return bounds;
    Put(bounds, "min", {painted->min});
    Put(bounds, "max", {painted->max});
    return bounds;
  });
  lua.Define("view", [](Arguments) {
    Value view;
    if (!Camera::Main()) return view;
    Put(view, "min", {Camera::Main()->View().min});
    Put(view, "max", {Camera::Main()->View().max});
    return view;
  });

  lua.Define("at_rest", [](Arguments) { return IsAtRest(); });
  lua.Define("aim", [](Arguments a) { return AimForPlayer(a.Text(0)); });
  lua.Define("floor_towards", [](Arguments a) { return FloorTowards(a.Point()); });
  lua.Define("slot_of", [](Arguments a) { return SlotOf(a.Text(0)); });
  lua.Define("pinned", [](Arguments) { return CursorManager::PinnedOwner(); });
  // Two questions, since one is not the opposite of the other: at a progress of 0.4 both answer
  // false.
  lua.Define("bar_is_open", [](Arguments) { return InventoryManager::inventoryShowing->GetProgress() >= 1; });
  lua.Define("bar_is_shut", [](Arguments) { return InventoryManager::inventoryShowing->GetProgress() <= 0; });
  lua.Define("back_button", [](Arguments) -> std::optional<Vec2> {
    const Ref<Object> button = GameSceneManager::actualSubScene->object->FindChild(SubGameScene::kBackButton);
    return button ? AimAt(button) : std::nullopt;
  });
}
