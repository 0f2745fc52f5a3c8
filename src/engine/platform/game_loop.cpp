/*
 * Ties the wall clock, the window's events, the game's frames and the drawing together, one round
 * at a time.
 */
#include "engine/platform/game_loop.h"

#include "engine/platform/application.h"
#include "engine/platform/wall_clock.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/world/frame.h"
#include "engine/world/time.h"

void PlayInWindow(Window& window, Picture& picture, const std::function<bool()>& stop) {
  for (FramePacer pacer; !Application::quitRequested && !(stop && stop());) {
    const int framesDue = pacer.WaitForFrames();
    window.PumpEvents();
    Time::SetLocalDate(SystemLocalDate());
    // Catches up without drawing: with 3 frames due, two run here and the third is the one drawn
    // below.
    for (int i = 1; i < framesDue; ++i) Frame::Run();
    if (window.TakeExposed()) picture.DrawWholeNextTime();
    // A picture that has not changed is not drawn or shown again.
    bool changed = false;
    Frame::Run([&] { changed = picture.Draw(window.BackBufferAge()); });
    if (changed) window.Present();
  }
}
