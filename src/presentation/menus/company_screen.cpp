/*
 * Shows the splash for 2.6 seconds, or until a press after the first second, then leaves for the
 * title screen, or for the gamma screen while no brightness has been confirmed. Before that the
 * level loads itself again three times, counted by a static that outlives each instance.
 */
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"

// The splash that the game starts with.
class scene_company : public SubGameScene {
 public:
  void AwakeScene() override { ForgetDiaryPage(); }

  void OnStart() override {
    SubGameScene::OnStart();
    CursorManager::SetShowCursor(false);
    if (Files::Exists("clear")) Globals::ForgetEverything();
  }

  void BeginToFadeIn() override {
    ForgetDiaryPage();
    SubGameScene::BeginToFadeIn();
  }

  void Logic() override {
    // The first loads of a run are spent here, behind a black screen.
    if (runHack <= 2) {
      ++runHack;
      // Returning here keeps `time` at 0, so the stay is counted in the last load alone.
      return Levels::Load(Levels::Name());
    }
    time += Time::Delta();
    InputManager::UpdateMousePositions();
    InputManager::UpdateClicks();
    const bool skipped = InputManager::anyButtonDown && time > kShortestStay;
    // The flag is touched only once the exit is due, and it keeps later frames from starting the
    // exit again.
    if ((skipped || time > kStay) && !std::exchange(once, true)) {
      GameSceneManager::StartExitToLevel(Preferences::GetInt("AlreadySetGamma", 0) != 0 ? "Titlescreen"
                                                                                        : "gammascreen");
    }
  }

 private:
  static constexpr float kShortestStay = 1;
  static constexpr float kStay = 2.6f;

  static void ForgetDiaryPage() { Preferences::SetInt("Scene6_01ShouldStartInsideDrawer", 0); }

  static inline int runHack = 0;
  float time = 0;
  bool once = false;
};

REGISTER(scene_company, SubGameScene);
