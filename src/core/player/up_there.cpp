/*
 * Holds the stick through an input lock while he is up, and turns a fresh pull down into one
 * locked descent.
 */
#include "core/player/up_there.h"

#include <utility>

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/state/globals.h"

void UpThere::GoUp() {
  if (!IsUp()) stickHold_.emplace(InputLock::Holds{.taps = false});
}

void UpThere::GetDownByStick(Component& host, const std::function<Sequence()>& getDown) {
  const bool pulled = InputManager::IsStickDown();
  // The pull is noted before the other checks, so one that comes too early is used up until the
  // stick is let go.
  if (std::exchange(pulled_, pulled) || !pulled) return;
  if (!IsUp() || IsGettingDown() || !CursorManager::ShowCursor()) return;
  gettingDown_ = Globals::StartCoroutineWithCursorManagement(&host, getDown());
}
