#pragma once

#include "chapters/chapter.h"

// The dog sleeps, and likes a scratch, until the whistle. Then he leads the way out.
class npc_0_01_Devirez : public AItem {
 public:
  enum class DevirezState { Sleep, Scratch, Walk, Fly };

  float blinkAnimationMinWait = 1, blinkAnimationMaxWait = 8;
  float wingsIdleAnimationMinWait = 1, wingsIdleAnimationMaxWait = 8;
  float flyTime = 15;
  float walkTime = 4;

  void RegisterItem() override;
  void StartMoving() { RunLocked(StartMovingCoroutine()); }

 private:
  void Sleep();
  void OnTarget();
  Sequence ScratchCoroutine();
  Sequence StartMovingCoroutine();
  Sequence WalkCoroutine();
  Sequence FlyCoroutine();
  Sequence Blink();
  Sequence StirWings();

  DevirezState currentState = DevirezState::Sleep;
};
