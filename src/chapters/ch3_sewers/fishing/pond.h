#pragma once

#include "chapters/chapter.h"

// The pond of the grandfather's summer, where the dog flies.
class scene_3_03F_Main : public SubGameScene {
 public:
  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void StartNewGame() override;

 private:
  // The camera goes round the pond while the worm peeks out and makes its first crawl.
  Sequence StartSequenceCoroutine();
};

// The signboard by the pond, near.
class scene_3_03F_A_Signboard : public SubGameScene {};

inline Ref<scene_3_03F_Main> Pond() { return MainRoom<scene_3_03F_Main>(); }

// Whatever the dog does, it goes back to flying happily.
void FlyHappily();
