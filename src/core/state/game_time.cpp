/*
 * Derives the time scale from one bit for each pauser and a speed. Every change goes through
 * Apply, so a speed set during a pause takes effect only when the last bit is cleared.
 */
#include "core/state/game_time.h"

#include <bitset>

#include "engine/platform/application.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"

namespace {

std::bitset<2> pausers;
float speed = 1;

void Apply() { Time::scale = pausers.any() ? 0 : speed; }

void Set(GameTime::Pauser who, bool pausing) {
  pausers.set(static_cast<std::size_t>(who), pausing);
  Apply();
}

// The focus may have come and gone while no level was there to hear of it.
void OnLevelUnloaded() {
  pausers.reset();
  speed = 1;
  // The reset has cleared both bits, so the lost focus is read again from the application, while
  // the menu's pause stays cleared.
  pausers.set(static_cast<std::size_t>(GameTime::Pauser::LostFocus), Application::IsPaused());
  Apply();
}

[[maybe_unused]] const bool kForgetsTheMenuWithItsLevel = (Levels::onUnloaded.Add([] { OnLevelUnloaded(); }), true);

}  // namespace

void GameTime::Pause(Pauser who) { Set(who, true); }
void GameTime::Resume(Pauser who) { Set(who, false); }
bool GameTime::IsPaused() { return pausers.any(); }

void GameTime::SetSpeed(float fast) {
  speed = fast;
  Apply();
}
