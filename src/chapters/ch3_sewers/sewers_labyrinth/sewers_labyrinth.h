#pragma once

#include "chapters/chapter.h"

// The flooded sewer that his head crosses, first rolling and then inside a dead fish, with larvae lying in wait and
// anemones that eat whatever comes near.
class scene_3_01_Main : public SubGameScene {
 public:
  // While the opening runs he lies dead, and the pointer still shows that nothing is to be touched.
  static inline bool startInProgress = false;

  void OnStart() override;
  bool KeepsDontTouchWhileDead() const override { return startInProgress; }
};
