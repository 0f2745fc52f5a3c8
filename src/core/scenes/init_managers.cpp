/*
 * Sets up what the rest of a level relies on, in a fixed order: camera, music object and
 * characters, then the managers, and at the end bubbles, sounds and saving. The results go into
 * Globals and static fields, where other code finds them. Whether a character tagged "Glimkin"
 * exists decides which managers are added and in what order. Losing focus and the aftermath of a
 * restore are handled here too.
 */
#include "core/scenes/init_managers.h"

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/state/game_time.h"
#include "core/state/globals.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/audio/stop_rotating_object.h"
#include "presentation/hints/bubble_manager.h"
#include "save/level_serializer.h"

namespace {

constexpr float kMixerBlendTime = 1.5f;

// A memory says so by holding an object of this name.
Ref<Camera> CreateCamera() {
  const bool isMemory = bool(World::Find("/MainCameraFlashback"));
  return World::Instantiate(isMemory ? "Prefabs/MainCameraFlashback_IOS" : "Prefabs/MainCameraDark_IOS")->Get<Camera>();
}

Ref<Object> FindOrCreateMusicObject() {
  // The object outlives its level, so later levels find it here; without this search each would
  // add another listener.
  if (const Ref<Object> kept = World::Find("AudioListener")) return kept;
  const Ref<Object> music = World::Create("AudioListener");
  music->tag = "Music";
  music->Add<SoundListener>();
  music->Add<StopRotatingObject>();
  music->KeepAcrossLevels();
  return music;
}

Ref<Glimkin> CharacterTagged(std::string_view tag) {
  const Ref<Object> body = World::FindTagged(tag);
  return body ? body->Get<Glimkin>() : nullptr;
}

}  // namespace

void InitManagers::OnCreate() {
  // Set before anything is created, so that LevelSays already answers for this level while the
  // parts below are being made.
  current = this;
  Application::keepScreenAwake = true;
  // A checkpoint name from the level before must not be taken for one of this level.
  Globals::lastSaveName.clear();
  Globals::ResetBlockSave();

  cameraMain = CreateCamera();
  // Has to follow CreateCamera, since the look is read from the new camera's object.
  Globals::RememberNormalLook(cameraMain->object->Get<BrightnessContrastGamma>());
  if (defaultSnapshot) defaultSnapshot->BlendIn(kMixerBlendTime);
  Globals::musicObject = FindOrCreateMusicObject();
  Globals::managers = object;
  Globals::ambientObject = World::Find("Ambient");
  Globals::glimkin = CharacterTagged("Glimkin");
  Globals::devirez = Globals::glimkin ? CharacterTagged("Devirez") : nullptr;

  // AddManagers branches on Globals::glimkin, which must be settled by now.
  AddManagers();
  Globals::bubblesManager = object->Add<BubbleManager>();
  Globals::soundSystem = object->Add<SoundSystem>();
  Globals::soundSystem->soundDesignMode.StartInformationsEvent(object);
  LevelSerializer::CreateMeOnce();
}

// With the protagonist, the inventory comes first and the fade manager fourth. Without him the
// fade manager leads, and inventoryManager is not assigned at all.
void InitManagers::AddManagers() {
  if (Globals::glimkin) {
    inventoryManager = object->Add<InventoryManager>();
    gameSceneManager = object->Add<GameSceneManager>();
    inputManager = object->Add<InputManager>();
    fadeManager = object->Add<FadeManager>();
  } else {
    fadeManager = object->Add<FadeManager>();
    gameSceneManager = object->Add<GameSceneManager>();
    inputManager = object->Add<InputManager>();
  }
  // The gamma screen has controls to operate though no protagonist is in it.
  if (Globals::glimkin || Levels::Is("gammascreen")) userInterfaceManager = object->Add<UserInterfaceManager>();
  cursorManager = object->Add<CursorManager>();
}

void InitManagers::OnPause(bool paused) {
  if (paused) return GameTime::Pause(GameTime::Pauser::LostFocus);
  // Asked before Resume, which may end the pause. A call with `paused` false while the game is not
  // paused therefore logs nobody in.
  if (GameTime::IsPaused()) Globals::LoginToGameService();
  GameTime::Resume(GameTime::Pauser::LostFocus);
}

void InitManagers::OnDeserialized() {
  // The count and the effort cursor stem from what was going on before the restore, so both start
  // afresh.
  CursorManager::ResetCursorReferenceCount();
  CursorManager::effortCursor = false;
}

DESCRIBE(InitManagers, Component) {
  FIELD(defaultSnapshot);
  FIELD(gameOverSnapshot);
  FIELD(daylight);
  FIELD(listenerStaysWithHim);
  FIELD(fadesKeepShadows);
  FIELD(keepsHimGoing);
  FIELD(restoresAtOnce);
  FIELD(underWater);
  FIELD(keepsOlderSaves);
  FIELD(unrestoredCheckpoint);
  // The names live in InventoryManager, not in this object, which is why neither function uses its
  // Self: one collects them for saving, the other hands them back on a restore.
  type.StoredProperty(
      "inventoryManagerListNames", [](const Self&) { return InventoryManager::CarriedNames(); },
      [](Self&, const std::vector<std::string>& names) { InventoryManager::SetCarriedNames(names); });
}
