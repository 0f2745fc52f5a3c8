#pragma once

#include "chapters/chapter.h"

// The flooded sewer that his head crosses, first rolling and then inside a dead fish, with larvae lying in wait and
// anemones that eat whatever comes near.
class scene_3_01_Main : public CoveredMainScene {
 public:
  // While the opening runs he lies dead, and the pointer still shows that nothing is to be touched.
  static inline bool startInProgress = false;

  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void OnRestarted() override;
  bool KeepsDontTouchWhileDead() const override { return startInProgress; }

 private:
  Sequence StartSequenceCoroutine();
  void SetEyesLit(bool lit, float seconds);
};

// The fish of the dark that finds his dead head and shocks it back to life. The subroom shows and moves it.
class npc_3_01_Eelpout : public AItem {};

// A spark of the eelpout's shock, gone in a moment.
class mono_3_01_Shock : public Component {
 public:
  float time = 0;

  void OnStart() override;
  void OnFrame() override;
};
