#pragma once

#include "chapters/chapter.h"

// The picnic under the apple tree.
class scene_1_04F_Main : public SubGameScene {
 public:
  // He is on his way back from the well with the ball.
  bool withBall = false;

  void BeginToFadeIn() override;
  void StartNewGame() override;
  void FadeInCompleted() override;

  // Looks after the ball as far as the well, and back.
  Sequence CameraMoveToBallSequenceCoroutine();
  // Rises into the sky, and hands over to the closing picture on the way.
  Sequence CameraMoveEndSequenceCoroutine();

  // The well is given up once the ball has been fished out of it.
  bool IsWellOpen() const { return Item("Well")->IsItemEnabled(); }

 private:
  Sequence StartSequenceCoroutine();

  bool bubbleSceneStarted = false;
};

inline Ref<scene_1_04F_Main> Meadow() { return MainRoom<scene_1_04F_Main>(); }
