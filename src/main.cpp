/*
 * Sets up the window, the sound, the data and the first level, runs the game loop, and turns a
 * failure into a message and exit code 1.
 */
#include <fmt/core.h>

#include <cstdio>
#include <random>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/game_loop.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/world/levels.h"
#include "engine/world/world.h"

namespace {

void Play() {
  Window window(Window::Kind::OnScreen);
  Picture picture;
  Audio::OpenDevice();
  Resources::Mount(Files::ProgramFolder() + "/data");
  Random::Seed(std::random_device()());
  Levels::Load(0);

  PlayInWindow(window, picture);

  Preferences::Flush();
  // The objects go while the sound device is still open and the window and picture still exist;
  // those two are locals, which end when Play returns.
  World::Clear();
  Audio::CloseDevice();
}

}  // namespace

int main() {
  try {
    Play();
    return 0;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "Glimkin cannot run: {}.\n", failure.what());
    return 1;
  }
}
