/*
 * Runs the title screen, which waits for a click and then leaves for the saved level or the first
 * one. The scene polls input in Logic, while the boy, the logo and the title move on their own and
 * share nothing with it. The boy and the logo each start an endless sequence when the scene
 * starts; the title works out its place from the clock in every frame.
 */
#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/items/item.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "core/state/level_position.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"

class scene_Titlescreen : public SubGameScene {
 public:
  void OnStart() override {
    SubGameScene::OnStart();
    CursorManager::effortCursor = true;
    Preferences::SetInt("Scene6_01ShouldStartInsideDrawer", 0);
  }

  void Logic() override {
    // Both updates come before clickDown is read below, so that it speaks of this frame.
    InputManager::UpdateMousePositions();
    InputManager::UpdateClicks();
    time += Time::Delta();
    // Escape wins over a click in the same frame. A click within the first second is ignored
    // without setting once, because the exchange is reached only when the tests before it hold, so
    // a later click still works.
    if (Input::KeyWentDown("Escape")) {
      Log::Info("quit");
      Application::quitRequested = true;
    } else if (InputManager::clickDown && time > 1 && !std::exchange(once, true)) {
      Continue();
    }
  }

 private:
  static void Continue() {
    CursorManager::effortCursor = false;
    CursorManager::SetShowCursor(false);
    const std::string saved = Globals::GetSavedLevelName();
    if (saved == "trailer") return Globals::DeleteSaveGames();
    // An empty name means that there is no saved level, and the story starts from its beginning.
    GameSceneManager::StartExitToLevel(saved.empty() ? LevelPosition::FirstOfStory() : saved);
  }

  float time = 0;
  bool once = false;
};

REGISTER(scene_Titlescreen, SubGameScene);

// The boy, who blinks now and then, and not always with both eyes.
class scene_Titlescreen_GlimkinStandee : public AItem {
 public:
  void RegisterItem() override {
    onSceneStart.Add(this, [this] { Run(BlinkSequenceCoroutine()); });
  }

 private:
  // Each kind of blink has its own animation track: 1, 2 and 3.
  enum Track { kLeftEye = 1, kRightEye, kBothEyes };
  static constexpr float kPause = 3;

  Sequence BlinkSequenceCoroutine() {
    for (;;) {
      // Of twenty draws, 0 to 9 blink both eyes, 10 to 14 the left and 15 to 19 the right: a half,
      // a quarter and a quarter.
      const int draw = Random::Index(20);
      if (draw < 10) {
        // Waits out whatever still runs on the two single-eye tracks, so that a blink of both eyes
        // does not overlap one of them.
        co_await Seconds(animations->DurationToAnimationEnd(kLeftEye) + animations->DurationToAnimationEnd(kRightEye) +
                         kPause);
        co_await Blink("eyes_blink", kBothEyes);
      } else if (draw < 15) {
        co_await Blink("Leye_blink", kLeftEye);
      } else {
        co_await Blink("Reye_blink", kRightEye);
      }
    }
  }

  Sequence Blink(std::string animation, Track track) {
    // The pause begins only when the animation has finished, so blinks never follow each other
    // directly.
    co_await animations->Play(animation, {.track = track});
    co_await Seconds(kPause);
  }
};

REGISTER(scene_Titlescreen_GlimkinStandee, AItem);

class scene_Titlescreen_Logo : public AItem {
 public:
  void RegisterItem() override {
    onSceneStart.Add(this, [this] { Run(FlickerSequenceCoroutine()); });
  }

 private:
  Sequence FlickerSequenceCoroutine() {
    for (;;) {
      co_await animations->Play(Random::Index(2) == 1 ? "flicker2" : "flicker", {.track = 1});
      co_await Seconds(Random::Range(4, 8));
    }
  }
};

REGISTER(scene_Titlescreen_Logo, AItem);

// Drifts about the place where it was put.
class mono_titlescreen_title : public Component {
 public:
  float timeMul = 1;

  void OnStart() override {
    startPos = object->Position();
    // A random phase keeps several titles from moving in step.
    off = Random::Range(0, 2 * kPi);
  }

  void OnFrame() override {
    const float t = timeMul * static_cast<float>(Time::Now());
    // Worked out from startPos each time and not added up, so it never strays more than 0.2 on
    // either axis. At timeMul 1 a swing takes about 25.1 seconds in x and 19.6 in y, so the path
    // is no plain circle.
    object->SetPosition(startPos + 0.2f * Vec3(std::cos(off + t * 0.25f), std::sin(off + t * 0.32f), 0));
  }

 private:
  Vec3 startPos{};
  float off = 0;
};

DESCRIBE(mono_titlescreen_title, Component) { FIELD(timeMul); }
