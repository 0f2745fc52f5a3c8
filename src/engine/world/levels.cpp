/*
 * Keeps the list of levels, the loaded level and at most one request for the next. Load only files
 * a request; Frame::Run has CarryOutRequest fulfil it at the end of the frame, where the old
 * objects go before the new ones are built. Failures file a request for the fallback level through
 * the same path.
 */
#include "engine/world/levels.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/world/object_builder.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace {

constexpr std::string_view kFallback = "Titlescreen";

struct Level {
  std::string name;
  int position = -1;
};

Level loaded;
std::optional<Level> requested;
int loadCount = 0;

std::vector<Level>& List() {
  static std::vector<Level> list = [] {
    std::vector<Level> levels;
    for (const DataNode& entry : Resources::Yaml("levels/order.yaml").Entries())
      levels.push_back({entry.Key(), entry.Int()});
    return levels;
  }();
  return list;
}

// Points into the list, which MountTestLevels can make grow, so callers copy the level instead of
// keeping the pointer.
const Level* Find(std::string_view name) {
  const auto found =
      std::ranges::find_if(List(), [&](const Level& level) { return EqualsIgnoringCase(level.name, name); });
  return found == List().end() ? nullptr : &*found;
}

std::string FileOf(const Level& level) { return fmt::format("levels/{}/level.yaml", level.name); }

void FallBack() {
  // Without the fallback's data nothing is filed, and an earlier request stays as it was.
  if (Levels::IsBuilt(kFallback)) requested = *Find(kFallback);
}

}  // namespace

const std::string& Levels::Name() { return loaded.name; }
int Levels::Position() { return loaded.position; }
bool Levels::Is(std::string_view name) { return EqualsIgnoringCase(loaded.name, name); }

bool Levels::IsListed(std::string_view name) { return Find(name) != nullptr; }
bool Levels::IsBuilt(std::string_view name) { return IsListed(name) && Resources::Resolve(FileOf(*Find(name))); }

int Levels::PositionOf(std::string_view name) {
  const Level* const level = Find(name);
  return level ? level->position : -1;
}

std::string Levels::At(int position) {
  const auto found = std::ranges::find(List(), position, &Level::position);
  return found == List().end() ? "" : found->name;
}

void Levels::MountTestLevels(const std::string& folder) {
  constexpr int kFirstOfStory = 4;
  Resources::Mount(folder);
  for (std::string& name : Resources::List("levels")) {
    if (!IsListed(name)) List().push_back({std::move(name), kFirstOfStory});
  }
}

void Levels::Load(std::string_view name) {
  if (IsBuilt(name)) {
    requested = *Find(name);
    return;
  }
  Log::Error("The level '{}' is not in this build", name);
  FallBack();
}

void Levels::Load(int position) {
  const auto found = std::ranges::find(List(), position, &Level::position);
  // An unlisted position becomes a name such as "at position 99", so that the other Load logs it
  // and falls back.
  Load(found == List().end() ? fmt::format("at position {}", position) : found->name);
}

Sequence Levels::LoadInBackground(std::string name) {
  co_await NextFrame();
  Load(name);
  // The request is carried out at the end of this frame; this wait keeps an awaiting sequence from
  // going on before that.
  co_await NextFrame();
}

bool Levels::IsLoadPending() { return requested.has_value(); }
int Levels::LoadCount() { return loadCount; }

void Levels::CarryOutRequest() {
  if (!requested) return;
  // Taken out before any handler or creation step runs, so that a Load made by one of them
  // survives for the end of the next frame.
  Level next = *std::exchange(requested, std::nullopt);
  Preferences::Flush();
  World::DestroyLevelObjects();
  onUnloaded();

  // Name, count and load time change before the build, so creation steps already see the new
  // level's.
  loaded = std::move(next);
  ++loadCount;
  Time::levelLoadedAt_ = Time::Now();
  Resources::SetLevel(loaded.name);
  Application::GiveBackFreedMemory();
  try {
    World::Wake(ObjectBuilder::BuildLevel(Resources::Yaml(FileOf(loaded))));
  } catch (const std::exception& failure) {
    Log::Error("The level '{}' cannot be loaded: {}", loaded.name, failure.what());
    // A fallback that fails is not requested again, or each frame would retry it.
    if (!Is(kFallback)) FallBack();
    return;
  }
  onLoaded();
}
