#pragma once

#include "engine/tween/ease.h"
#include "engine/world/object.h"

struct MoveOptions {
  // The move is given up as soon as the protagonist walks.
  bool canBeCancelledByClick = false;
  // How much faster the first half of the progress passes.
  float firstHalfProgressMultiplier = 1;
  // The progress at which it ends.
  float completedAt = 1;
};

// Moves its object in a straight line and keeps its depth. The protagonist does not turn round while it moves him.
class MoveTo : public Component {
 public:
  Ease easeType = Ease::linear;
  // Added to the position in every frame of a move.
  Vec3 additinalOffset{};
  // 0..1, and -1 while idle.
  float progress = -1;

  void StartMove(Vec2 target, float time, MoveOptions options = {});
  // The same, ending with the move.
  Sequence Glide(Vec2 target, float time, MoveOptions options = {});
  bool IsMoving() const { return progress >= 0; }
  // Aims the move that is running at another point, such as one that moves itself; it goes on from where it is in its
  // time, and arrives there.
  void Retarget(Vec2 target) { moveTarget = Vec3(target, moveTarget.z); }
  void Stop() { progress = -1; }
  void Pause() { pause = true; }
  void Resume() { pause = false; }

  // An ease that a move does not know is logged, and taken as linear.
  static float GetProgress(float progress, Ease ease);

  void OnFrame() override;

 private:
  bool MovesProtagonist() const;

  Vec3 moveStart{}, moveTarget{};
  float moveTime = 0;
  MoveOptions options_;
  bool pause = false;
};
