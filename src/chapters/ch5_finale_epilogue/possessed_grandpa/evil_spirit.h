#pragma once

#include "chapters/chapter.h"

// A little evil that springs out of the grandfather and creeps after the boy's head while the boss room is seen.
class mono_5_05B_Evil : public Component {
 public:
  static constexpr float kSpringSeconds = 0.5f;
  static constexpr float kSpringLength = 6;
  static constexpr float kChaseSpeed = 1;
  static constexpr float kCatchDistance = 1.5f;

  Ref<AnimationsFramework> animations;
  Vec3 target{};
  bool chaseInProgress = false;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Sequence FlySequenceCoroutine();
  Sequence ChaseTargetSequenceCoroutine();
};
