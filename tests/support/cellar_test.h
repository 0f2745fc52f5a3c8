#pragma once

#include "core/input/cursor_manager.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "save/level_serializer.h"
#include "support/world_test.h"

// For tests of the framework in the level "test_cellar", as a new player finds it.
class CellarTest : public WorldTest {
 protected:
  CellarTest() {
    Globals::deathsDictionary.clear();
    Globals::larvaeKilledCounter = 0;
  }
  ~CellarTest() override { SetScreen(1280, 720); }

  static void SetScreen(int width, int height) {
    Screen::width = width;
    Screen::height = height;
  }
  // Until the fade-in is over.
  static void EnterCellar() {
    LoadLevel("test_cellar");
    RunSeconds(1.5f);
  }
  static Ref<SubGameScene> Main() { return GameSceneManager::mainScene; }
};
