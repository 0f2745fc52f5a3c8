/*
 * Fades a sprite by raising one progress value each frame and deriving its alpha from that. FadeIn
 * and FadeOut only set up the state; OnFrame does the work and idles while the direction is 0.
 */
#include "core/scenes/fade_object.h"

#include "core/scenes/fade_manager.h"
#include "core/state/globals.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"

void FadeObject::OnCreate() {
  sprite_ = object->Get<SpriteRenderer>();
  sprite_->color = kWhite.WithAlpha(0);
}

void FadeObject::OnStart() {
  if (autoFadeIn) FadeIn();
}

void FadeObject::FadeIn(std::function<void()> actionFadeIn) {
  progress = 0;
  direction = 1;
  whenDone_ = std::move(actionFadeIn);
}

void FadeObject::FadeOut(std::function<void()> actionFadeOut) {
  progress = 0;
  direction = -1;
  whenDone_ = std::move(actionFadeOut);
}

void FadeObject::OnFrame() {
  if (direction == 0) return;
  const bool appearing = direction > 0;
  const bool over =
      Globals::IncrementProgress(progress, appearing ? FadeInTime : FadeOutTime, FadeManager::FrameTime());
  // With alphaMax 0.8, a progress of 0.25 gives an alpha of 0.2 when appearing and 0.6 when
  // vanishing.
  sprite_->color = kWhite.WithAlpha((appearing ? progress : 1 - progress) * alphaMax);
  if (!over) return;
  direction = 0;
  // Moved out before it runs, so the action can itself start a fade without losing the new one's
  // action.
  if (const std::function<void()> action = std::exchange(whenDone_, {})) action();
}

DESCRIBE(FadeObject, Component) {
  FIELD(autoFadeIn);
  FIELD(FadeInTime);
  FIELD(FadeOutTime);
  FIELD(alphaMax);
}
