#include "core/scenes/restore_cover.h"

#include <algorithm>

#include "core/scenes/fade_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "save/level_serializer.h"

void RestoreCover::HoldUntilSettled(Ref<SubGameScene> main) {
  lifting_ = main->Run(LiftWhenSettled(main, FadeManager::blockFadeManager));
}

// A restore that is over inside its call has told its objects before the subroom could hold the cover.
bool RestoreCover::IsSettling() { return LevelSerializer::IsDeserializing || lifting_.IsRunning(); }

SequenceHandle RestoreCover::WaitFor(SequenceHandle settling) {
  if (IsSettling()) runs_.push_back(settling);
  return settling;
}

Sequence RestoreCover::LiftWhenSettled(Ref<SubGameScene> main, bool covered) {
  co_await While([] { return LevelSerializer::IsDeserializing; });
  co_await While([] { return std::ranges::any_of(runs_, &SequenceHandle::IsRunning); });
  runs_.clear();
  if (covered) FadeManager::blockFadeManager = false;
  main->OnRestored();
}
