#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/platform/application.h"
#include "engine/platform/game_service.h"
#include "engine/platform/input.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"

// A subroom that leads to another level where it would fade in.
class CommonNextScene : public SubGameScene {
 public:
  std::string nextScene;

  void BeginToFadeIn() override { Levels::Load(nextScene); }
};
DESCRIBE(CommonNextScene, SubGameScene) { FIELD(nextScene); }

// The sign-in level of the editions that have one.
class AndroidFirstScene : public Component {
 public:
  void OnCreate() override { GameService::Authenticate(); }
  void OnFrame() override { Levels::Load(1); }
};
REGISTER(AndroidFirstScene, Component);

class iOSIntegrationScript : public Component {
 public:
  void OnStart() override { Globals::LoginToGameService(); }
};
REGISTER(iOSIntegrationScript, Component);

class QuitScript : public Component {
 public:
  void OnFrame() override {
    if (Input::KeyWentDown("Escape")) Application::quitRequested = true;
  }
};
REGISTER(QuitScript, Component);

class starter : public Component {
 public:
  void OnStart() override { Levels::Load("0_01_DayRoom1"); }
};
REGISTER(starter, Component);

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
    GameSceneManager::StartSceneWithName("Subroom_Main");
    CursorManager::SetShowCursor(false);
  }
};
REGISTER(scene_trailer, SubGameScene);
