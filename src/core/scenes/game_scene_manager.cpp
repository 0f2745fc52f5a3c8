/*
 * Carries a change of subroom from request to entry. The shown subroom fades out first, or the
 * picture is covered at once when none is shown; both ways end in OnSceneFadedOut, which makes the
 * next subroom current and runs a sequence under the input lock. An empty exitLevel means that the
 * subroom is entered, any other value that this level is loaded. Leaving a level thus takes the
 * same path, with the shown subroom fading out to itself.
 */
#include "core/scenes/game_scene_manager.h"

#include "core/camera/camera_movement.h"
#include "core/input/cursor_manager.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "core/state/level_position.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr Vec3 kMenuPosition{-500, 0, 0};

Sequence Enter(Ref<SubGameScene> subscene) {
  if (subscene->alwaysShowDonTouch && CursorManager::dontTouchSpriteRenderer)
    CursorManager::dontTouchSpriteRenderer->SetEnabled(true);
  // The cover changes from the colour of the subroom left to that of the one entered, before the
  // fade-in begins.
  FadeManager::SetTotalFadeOutImmediately(subscene->fadeDestinationColor2);
  co_await NextFrame();
  // BeginToFadeIn starts music and ambiences, so the sounds have to be there first.
  co_await Until([] { return Globals::soundSystem->IsSoundsLoaded(); });
  if (subscene->cameraMovement) subscene->cameraMovement->hideUntilFirstShow = false;
  // Read anew after the waits: whichever subroom is current by now fades in.
  GameSceneManager::actualSubScene->BeginToFadeIn();
}

Sequence LeaveLevel(Ref<SubGameScene> subscene) {
  Globals::soundSystem->StopEnviroments(FadeManager::fadeOutTime);
  // Only a subroom that fades the volume waits for silence here; for another one nothing on this
  // path brings the volume to 0, and the wait might not end.
  if (subscene->changeVolumeFadeOut) {
    co_await NextFrame();
    co_await Until([] { return Globals::AudioVolume() == 0; });
  }
  // Behind the menu game time stands still, and the ambiences would never end.
  if (!MenuScene::isVisible) {
    co_await NextFrame();
    co_await While([] { return Globals::soundSystem->IsEnviromentsPlaying(); });
  }
  // Emptied while it is handed over, so that the next OnSceneFadedOut enters a subroom again.
  Globals::LoadLevel(std::exchange(GameSceneManager::exitLevel, {}));
}

// A level that is replayed from the diary at the story's end leads back there. The title is reached under either
// spelling: the story's end names it in lower case.
std::string DestinationFor(std::string level) {
  // With RepeatLevel at 1, every destination but the title is replaced by LastOfStory;
  // "titlescreen" and "Titlescreen" both stay as they are.
  const bool replaying = Preferences::GetInt("RepeatLevel", 0) == 1;
  return replaying && !EqualsIgnoringCase(level, "Titlescreen") ? LevelPosition::LastOfStory() : level;
}

}  // namespace

void GameSceneManager::OnCreate() {
  // An exit that a restart cut short must not go on in this level.
  exitLevel.clear();
  stopMusicOnFadeOut = false;

  menuScene = World::Instantiate("Prefabs/Subroom_Menu", {.position = kMenuPosition})->Get<MenuScene>();
  // The list is static and would otherwise still hold the subrooms of the level before.
  scenes.clear();
  for (const Ref<Object>& subroom : World::AllTagged("GameScene")) {
    const Ref<SubGameScene> scene = subroom->Find<SubGameScene>();
    if (!scene) {
      Log::Error("==== GameSceneManager ERROR: {}(SubGameScene) = null; Item tagged but have no script?",
                 subroom->name);
      continue;
    }
    if (subroom->name == "Subroom_Main") mainScene = scene;
    if (scene == menuScene) continue;
    scenes.push_back(scene);
    // So that whatever is created first can already look into any subroom.
    scene->FindParts();
  }
}

Ref<SubGameScene> GameSceneManager::GetSceneWithName(std::string_view s) {
  // The name must match exactly, case included, and the first match wins. An entry can be empty,
  // so it is tested before its name is read.
  const auto match = std::ranges::find_if(scenes, [&](const auto& scene) { return scene && scene->object->name == s; });
  return match == scenes.end() ? nullptr : *match;
}

bool GameSceneManager::IsWalkingScene() { return actualSubScene && actualSubScene->movingScene; }

void GameSceneManager::StartSceneWithName(std::string_view s, const std::string& gkReverseAnim) {
  if (const Ref<SubGameScene> subscene = GetSceneWithName(s)) {
    StartScene(subscene, gkReverseAnim);
  } else {
    Log::Error("==== StartScene({}) ERROR: Scene doesn't exist?", s);
  }
}

void GameSceneManager::StartScene(Ref<SubGameScene> subscene, const std::string& gkReverseAnim) {
  if (subscene->IsCurrent()) {
    Log::Error("==== StartScene({}) ERROR: Scene started twice.", subscene->object->name);
  } else if (actualSubScene) {
    actualSubScene->BeginToFadeOut(subscene, gkReverseAnim);
  } else {
    FadeManager::SetTotalFadeOutImmediately(subscene->fadeDestinationColor2);
    OnSceneFadedOut(subscene);
  }
}

void GameSceneManager::OnSceneFadedOut(Ref<SubGameScene> subscene) {
  actualSubScene = subscene;
  subscene->RunLocked(exitLevel.empty() ? Enter(subscene) : LeaveLevel(subscene));
}

void GameSceneManager::StartExitToLevel(std::string e) {
  if (e.empty()) Levels::Load(0);
  if (!actualSubScene) return;
  e = DestinationFor(std::move(e));
  if (!exitLevel.empty()) Log::Error("StartExitToLevel('{}') Level is already exiting to '{}'", e, exitLevel);
  // FadeOutCompleted uses this flag up, so the music plays on until the picture is covered.
  if (actualSubScene->stopMusicAtExit) stopMusicOnFadeOut = true;
  exitLevel = std::move(e);
  // Called directly because StartScene refuses the subroom already shown. exitLevel must be set
  // before this fade ends, as OnSceneFadedOut would otherwise enter the subroom again.
  actualSubScene->BeginToFadeOut(actualSubScene, "");
  if (MenuScene::isVisible) menuScene->LeaveBehindTheMenu(actualSubScene);
}

void GameSceneManager::StartMenuScene() {
  CursorManager::SetPinnedItem(nullptr);
  menuScene->StartMenuScene();
}

void GameSceneManager::ReturnFromMenuScene() { menuScene->ReturnFromMenuScene(); }

REGISTER(GameSceneManager, Component);
