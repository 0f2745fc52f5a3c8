#pragma once

#include <functional>
#include <string>

// A struggle that the player pushes on by pressing again and again. The protagonist plays <anim>_start_<n> to rise into
// stage n, <anim>_loop_<n> while he is in it, and <anim>_reverse_<n> to fall out of it.
struct Effort {
  // With it the struggle cannot be won: the first change of stage plays _start_1 and _start_0 and ends in `Failure`.
  static constexpr float kNoTimeLimit = -1;

  std::string anim;
  int startStage = 0;
  int stages = 1;
  std::function<void()> Successful;
  std::function<void()> Failure;
  // The presses that pass a stage on a pad, where each stage allows three seconds. A pointer needs half as many.
  int clickMin = 10;

  // These three are for the pointer alone. Each stage has an equal share of the levels 0..1, and he falls out of one
  // when the level is not above its floor; with `timeLimitPositive` he rises instead, unless presses drain the level.
  bool timeLimitPositive = false;
  float startLevel = 0.1f;
  float clickStrength = 0.05f;
  // Kept on the protagonist while he struggles; the struggle itself goes by the other terms alone.
  float fraction = 0;

  // Seconds after which the pointer's struggle goes on to the end by itself.
  float timeLimit = 10;
  // Whether he takes the setup pose before a fall and before the last rise.
  bool startPose = false;
};
