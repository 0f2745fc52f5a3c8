/*
 * Plays the end of the game after the protagonist's death. The restart sequence is started first
 * and waits on the scene manager for a press, while BeginGameOver registers the death, returns to
 * the main scene where needed, hides the cursor and changes sound, camera and light. StartGameOver
 * runs the whole on the scene manager, so it does not hang on the caller.
 */
#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/audio/mixer.h"
#include "engine/navigation/navigation_map.h"
#include "engine/platform/input.h"
#include "presentation/lights/light_manager.h"

namespace {

constexpr float kMixerBlendTime = 2;
constexpr float kDeafTime = 1;

void OpenHeadLight(LightManager& light, const SubGameScene& scene) {
  light.StopShock();
  light.StopFear();
  if (scene.SwellsLightAtGameOver()) {
    light.StartScale(14, 4);
    light.StartShock(0.925f, 1.075f);
  } else {
    light.SetSize(20);
  }
}

Sequence RestartOnPress() {
  // Presses during the first second, perhaps still meant for the game, do not restart it.
  co_await Seconds(kDeafTime);
  CursorManager::tapToRestart = true;
  co_await Until([] { return InputManager::clickDown || Input::AnythingWentDown(); });
  CursorManager::tapToRestart = false;
  CursorManager::ResetCursorReferenceCount();
  SubGameScene::Restart();
}

}  // namespace

Sequence AGlimkin::StartGameOverSequenceCoroutine(std::string deathName) {
  // The first call sets the flag, and a second one returns without a second death or restart.
  if (std::exchange(gameOverCoroutineInProgress, true)) co_return;
  // On the managers, because the killer or the body may be put away before the player presses.
  const SequenceHandle restart = InitManagers::gameSceneManager->Run(RestartOnPress());
  BeginGameOver(deathName);
  co_await restart;
}

void AGlimkin::StartGameOver(std::string deathName) {
  InitManagers::gameSceneManager->Run(StartGameOverSequenceCoroutine(std::move(deathName)));
}

void AGlimkin::BeginGameOver(std::string_view deathName) const {
  // So that the sinking body comes to lie on the bottom.
  if (InitManagers::LevelSays(&InitManagers::underWater) && NavigationMap::Current())
    NavigationMap::Current()->MakeSolid();
  const Ref<AnimationsFramework> shown = MoveSystem()->GetActiveAnimation();
  // Without a given name the death is registered under the last animation that was started. This
  // is read before the scene may change.
  const std::string_view lastShown = (shown ? shown : animations)->lastStartedAnimationName;
  Globals::AchievementDeathRegister(deathName.empty() ? lastShown : deathName);

  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  if (scene != GameSceneManager::mainScene && !scene->KeepsGameOverHere()) {
    GameSceneManager::StartScene(GameSceneManager::mainScene);
  }
  CursorManager::SetShowCursor(false);
  if (const auto& mix = Globals::managers->Get<InitManagers>()->gameOverSnapshot) mix->BlendIn(kMixerBlendTime);
  if (Globals::ambientObject) Globals::ambientObject->SetActive(false);
  Globals::SetCameraRed();
  // Goes by the scene in which he died, even if the main scene has been started above.
  if (const Ref<LightManager> light = Globals::glimkin->lightManager) OpenHeadLight(*light, *scene);
}
