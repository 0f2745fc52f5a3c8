#pragma once

#include "core/scenes/sub_game_scene.h"

// The open drawer, which slides into view.
class scene_1_01A_Drawer : public SubGameScene {
 public:
  // Seconds since it was entered. The beetle goes by it, and sets it too.
  static inline float timeInScene = 0;

  void Logic() override;
  void BeginToFadeIn() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;

 private:
  bool first = true;
};

class scene_1_01B_UnderBed : public SubGameScene {};
