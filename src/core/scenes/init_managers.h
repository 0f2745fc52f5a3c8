#pragma once

#include <memory>
#include <string>

#include "engine/world/object.h"

class Camera;
class CursorManager;
class FadeManager;
class GameSceneManager;
class InputManager;
class InventoryManager;
class UserInterfaceManager;
struct MixerSnapshot;

// Makes a level playable: creates its camera, finds the protagonist and adds the managers to its own object, which
// therefore comes first in every level.
class InitManagers : public Component {
 public:
  static inline Ref<Camera> cameraMain;
  static inline Ref<GameSceneManager> gameSceneManager;
  static inline Ref<InputManager> inputManager;
  static inline Ref<FadeManager> fadeManager;
  static inline Ref<CursorManager> cursorManager;
  // These two are empty in most levels without the protagonist.
  static inline Ref<UserInterfaceManager> userInterfaceManager;
  static inline Ref<InventoryManager> inventoryManager;

  std::shared_ptr<const MixerSnapshot> defaultSnapshot;
  std::shared_ptr<const MixerSnapshot> gameOverSnapshot;

  // What a level tells the framework about itself, in its YAML: `Managers: {InitManagers: {daylight: true}}`.
  // It is day: his head light neither breathes in a dream nor comes back at its end.
  bool daylight = false;
  // In its close-ups the listener stays where his head is, and he is heard from there.
  bool listenerStaysWithHim = false;
  // A fading light leaves its shadow as large as it was.
  bool fadesKeepShadows = false;
  // Opening the menu, or showing what can be touched, leaves him going.
  bool keepsHimGoing = false;
  // Its restores are over inside the call, with no physics step between putting back and telling.
  bool restoresAtOnce = false;
  // It is under water: at his death the walkable area turns solid.
  bool underWater = false;
  // Its checkpoints are kept though they were saved by an older version.
  bool keepsOlderSaves = false;
  // A checkpoint of this name is never put back: the level finds it in Globals::lastSaveName and starts that part
  // anew. Empty for none.
  std::string unrestoredCheckpoint;

  // The loaded level's.
  static inline Ref<InitManagers> current;
  // Of the loaded level; false for each where no level has its initialiser.
  static bool LevelSays(bool InitManagers::* flag) { return current && (*current).*flag; }

  void OnCreate() override;
  void OnPause(bool paused) override;
  void OnDeserialized() override;

 private:
  void AddManagers();
};
