#pragma once

#include <memory>
#include <optional>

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

  void OnCreate() override;
  void OnPause(bool paused) override;
  void OnDeserialized() override;

 private:
  void AddManagers();

  std::optional<float> scaleBeforePause_;
};
