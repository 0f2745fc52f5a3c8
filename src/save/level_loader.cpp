#include "save/level_loader.h"

#include "engine/base/stopwatch.h"
#include "engine/render/gui.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "save/level_rebuild.h"

REGISTER(LevelLoader, Component);

namespace {

constexpr float kCoverFadePerFrame = 0.02f;
constexpr float kLingerSeconds = 0.1f;

}  // namespace

void LevelLoader::Start(LevelData data, const LoadOptions& options, LevelSerializer::Milliseconds spent) {
  const Ref<LevelLoader> loader = World::Create("")->Add<LevelLoader>();
  loader->showGUI = options.showLoadingGUI;
  loader->Run(loader->Restore(std::move(data), options, spent));
}

Sequence LevelLoader::Restore(LevelData data, LoadOptions options, LevelSerializer::Milliseconds spent) {
  LevelSerializer::IsDeserializing = true;
  Stopwatch stopwatch;
  // It outlives every level, and must not go with a parent that the restore destroys.
  if (const Ref<Object> listener = World::Find("AudioListener")) listener->SetParent(nullptr);

  LevelRebuild rebuild(std::move(data), options);
  Guarded(this, [&] {
    rebuild.RestoreObjects();
    rebuild.RestoreComponents();
  });
  rebuild.AssignDeferred();
  spent += stopwatch.Elapsed();

  if (!options.atOnce) {
    // What was restored settles in one physics step, even while the game is paused.
    const Time::KeepRunning running;
    co_await NextPhysicsStep();
  }

  stopwatch = {};
  rebuild.AssignDeferred();
  rebuild.NotifyRestored();
  Finish();
  object->Destroy(kLingerSeconds);
  LevelSerializer::onRestoreTimed(spent + stopwatch.Elapsed());
  if (options.complete) options.complete();
}

void LevelLoader::Finish() {
  if (std::exchange(_loading, false)) LevelSerializer::IsDeserializing = false;
}

void LevelLoader::OnLateFrame() {
  if (!_loading) _alpha = Clamp01(_alpha - kCoverFadePerFrame);
  if (_alpha == 0) return object->Destroy();
  if (showGUI) Gui::Cover(kBlack.WithAlpha(_alpha));
}

// The level can be left in the middle of a restore.
void LevelLoader::OnDestroy() { Finish(); }
