/*
 * Covers the view with a coloured sprite before the camera and changes its opacity over time.
 * FadeIn and FadeOut choose times, colour and starting progress, and Begin sets the direction: 1
 * clears the view, -1 darkens it, 0 is rest. OnFrame moves the progress on, and ResetManager sends
 * the message when the fade is over.
 */
#include "core/scenes/fade_manager.h"

#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr float kDistanceFromCamera = 0.5f;

void TakeSettingsOf(const SubGameScene& scene) {
  FadeManager::fadeInTime = scene.fadeInTime;
  FadeManager::fadeOutTime = scene.fadeOutTime;
  FadeManager::dstCcolor = scene.fadeDestinationColor2;
}

}  // namespace

void FadeManager::OnCreate() {
  time = 0;
  fadeProgress = 0;
  direction = 1;
  fadeInstance = World::Instantiate("Prefabs/FadePrefab", {.parent = InitManagers::cameraMain->object});
  fadeSpriteRenderer = fadeInstance->Get<SpriteRenderer>();
  HangBeforeCamera();
}

void FadeManager::OnStart() { ColorOn(1); }

// A block is its level's: one left before its first fade-in would keep the next level covered for good.
void FadeManager::OnDestroy() { blockFadeManager = false; }

void FadeManager::OnFrame() {
  if (direction == 0) return;
  // The progress stands still under a block, so the fade runs from where it was once the block is
  // lifted.
  if (blockFadeManager) return ColorOn(1);

  const bool over = direction > 0 ? Globals::IncrementProgress(fadeProgress, time, FrameTime())
                                  : Globals::DecrementProgress(fadeProgress, time, FrameTime());
  ColorOn(1 - fadeProgress);
  if (over) ResetManager();
}

void FadeManager::FadeIn(Ref<Object> target, std::string msg, Ref<SubGameScene> currentScene) {
  if (currentScene) {
    TakeSettingsOf(*currentScene);
    // The first visit has its own time, unless the scene is being loaded from a saved game.
    if (currentScene->firstTime && !currentScene->isLoadingGame) fadeInTime = currentScene->firstTimeFadeInTime;
  }
  fadeProgress = 0;
  Begin(1, fadeInTime, target, std::move(msg));
}

void FadeManager::FadeOut(Ref<Object> target, std::string msg, Ref<SubGameScene> next, Ref<SubGameScene> currentScene) {
  if (currentScene) TakeSettingsOf(*currentScene);
  // Read before Begin replaces the colour. A clear view (alpha 0) gives progress 1 and the full
  // fade-out time; a covered one gives 0 and takes no time.
  fadeProgress = 1 - color.a;
  nextScene = next;
  Begin(-1, fadeOutTime * fadeProgress, target, std::move(msg));
}

void FadeManager::Begin(int towards, float seconds, Ref<Object> target, std::string msg) {
  color = dstCcolor;
  direction = towards;
  time = seconds;
  messageTarget = target;
  message = std::move(msg);
  HangBeforeCamera();
}

// Nearer than all that hangs on the camera, so that the bar, its slots and the cursor's signs go dark with the rest.
void FadeManager::HangBeforeCamera() {
  fadeInstance->SetPosition(InitManagers::cameraMain->object->Position() + Vec3(0, 0, kDistanceFromCamera));
}

void FadeManager::SetTotalFadeOutImmediately(Color c) {
  color = c;
  ColorOn(1);
  // The cover then stays until another fade begins, and no message is sent.
  direction = 0;
}

void FadeManager::ResetManager() {
  // Set to rest before the message goes out, so that a fade started by the receiver is not stopped
  // here.
  direction = 0;
  // A copy, because the receiver may well start the next fade.
  const std::string completed = message;
  if (messageTarget && !completed.empty()) messageTarget->Send(completed, ToValue(nextScene));
}

void FadeManager::ColorOn(float a) {
  // Squared, so that the cover thins quickly at first: halfway through a fade its alpha is 0.25.
  color.a = a * a;
  fadeSpriteRenderer->color = color;
}

float FadeManager::GetProgress() {
  if (direction == 0) return 0;
  // Counts towards 1 in both directions, although fadeProgress itself falls during a fade-out.
  return direction > 0 ? fadeProgress : 1 - fadeProgress;
}

// Fades must also run while the game's time is halted, so the menu's own frame time is used then.
float FadeManager::FrameTime() { return Time::scale == 0 ? MenuScene::deltaTime : Time::Delta(); }

REGISTER(FadeManager, Component);
