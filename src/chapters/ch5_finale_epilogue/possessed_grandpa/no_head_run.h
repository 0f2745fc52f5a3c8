#pragma once

#include "chapters/chapter.h"

// His small body, once the dog has his head: it runs blindly to and fro on the boards of the boss room.
class mono_5_05B_NoHeadRun : public Component {
 public:
  static constexpr float kSpeed = 3;
  // The boards, in the body's parent.
  static constexpr float kHeldLocalY = -16.7f;
  static constexpr float kHeldLocalZ = -4.5f;

  // Kept with checkpoints: a restore sets it running again.
  bool withoutHead = false;
  Ref<Glimkin> glimkin;
  Ref<Object> barrierLeft, barrierRight;
  int direction = 1;
  float time = 0;

  void OnStart() override;
  void OnDeserialized() override;

  void StartNoHeadRunning();
  // A new stretch: 1 to 2 seconds, either way.
  void NoHeadRun();
  Sequence NoHeadSequenceCoroutine();

 private:
  void FindParts();
  SequenceHandle running;
};
