#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/object.h"

class MenuScene;
class SubGameScene;

// Switches between the subrooms of a level, and leaves the level. Input is locked from the start of a fade-out to the
// end of the next fade-in.
class GameSceneManager : public Component {
 public:
  // Without the menu's.
  static inline std::vector<Ref<SubGameScene>> scenes;
  // The one shown. While it is empty, the next subroom is entered without a fade-out.
  static inline Ref<SubGameScene> actualSubScene;
  // "Subroom_Main"
  static inline Ref<SubGameScene> mainScene;
  static inline Ref<MenuScene> menuScene;
  // Empty unless the level is being left.
  static inline std::string exitLevel;
  static inline bool stopMusicOnFadeOut = false;

  // The protagonist plays `gkReverseAnim`, if there is one, as the next subroom fades in.
  static void StartSceneWithName(std::string_view s, const std::string& gkReverseAnim = "");
  static void StartScene(Ref<SubGameScene> subscene, const std::string& gkReverseAnim = "");
  // Empty when the level has none of that name.
  static Ref<SubGameScene> GetSceneWithName(std::string_view s);
  static bool IsWalkingScene();

  // Fades out picture and sound first. An empty name starts the game anew, at once.
  static void StartExitToLevel(std::string e);

  static void StartMenuScene();
  static void ReturnFromMenuScene();

  // The screen is covered: makes `subscene` the one shown and enters it, or goes on with the level's exit.
  static void OnSceneFadedOut(Ref<SubGameScene> subscene);

  void OnCreate() override;
};
