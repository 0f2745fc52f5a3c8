#pragma once

#include "chapters/chapter.h"

// The grandfather as a jolly paper figure on the decoy's stage: it comes forward, then turns into what he has become.
class item_5_05B_B_BackgroundActor : public AItem {
 public:
  Sequence FirstPhaseCoroutine();
  Sequence SecondPhaseCoroutine();
};

// The small paper boy on the stage, who runs until the figure has come forward, then cowers and hides his eyes.
class item_5_05B_B_GlimkinActor : public AItem {
 public:
  // The figure has come forward.
  bool stopRunning = false;
  // He has stopped running.
  bool isScared = false;

  void ResetFlags() { stopRunning = isScared = false; }
  Sequence RunCoroutine();
  Sequence ScaredCoroutine();
};

// The cut-scene that shows what the grandfather has become, before he takes the boy's head.
class scene_5_05B_B_Decoy : public SubGameScene {
 public:
  static constexpr float kSpeedUp = 100;

  // The whole cut-scene runs at a hundred times its speed.
  bool debugSpeedup = false;
  // The way back is asked for once a level.
  bool returnToMain = false;

  void OnRestarted() override {}
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;
  void Logic() override {}

  Sequence DecoySequenceCoroutine();
};
