/*
 * Two components that delete the saved games at their start; one then waits for a click to load a
 * level, the other enters the main subroom directly.
 */
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"

// These two are for machines at a show, where every visitor starts from nothing.
class trailer : public Component {
 public:
  void OnStart() override { Globals::DeleteSaveGames(); }
  void OnFrame() override {
    if (InputManager::clickDown) Levels::Load(2);
  }
};
REGISTER(trailer, Component);

class scene_trailer : public SubGameScene {
 public:
  void OnStart() override {
    Globals::DeleteSaveGames();
    // Entered here because this override does not call the base's OnStart.
    GameSceneManager::StartSceneWithName("Subroom_Main");
    CursorManager::SetShowCursor(false);
  }
};
REGISTER(scene_trailer, SubGameScene);
