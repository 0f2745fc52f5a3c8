#pragma once

#include "core/scenes/drawer_close_up.h"

// The open drawer, in which the beetle lives.
class scene_1_01A_Drawer : public DrawerCloseUp {
 public:
  // Seconds since it was entered. The beetle goes by it, and sets it too.
  static inline float timeInScene = 0;

  void Logic() override;
  void BeginToFadeIn() override;
};

class scene_1_01B_UnderBed : public SubGameScene {};
