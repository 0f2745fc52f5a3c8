#pragma once

#include "chapters/chapter.h"
#include "core/state/extended_enum.h"

// The dog sleeps, and likes a scratch, until the whistle. Then he leads the way out.
class npc_0_01_Devirez : public AItem {
 public:
  // A state with an action starts a fresh run of it, locked, each time it is set. Walking and flying are run by his
  // moving sequence itself.
  struct DevirezState : AExtendedEnum {
    Sequence (npc_0_01_Devirez::*Action)() = nullptr;
    int ZValue() const { return value; }
  };
  static const DevirezState Unknown, Sleep, Scratch, Walk, Fly;

  float blinkAnimationMinWait = 1, blinkAnimationMaxWait = 8;
  float wingsIdleAnimationMinWait = 1, wingsIdleAnimationMaxWait = 8;
  float flyTime = 15;
  float walkTime = 4;

  void RegisterItem() override;
  void StartMoving() { RunLocked(StartMovingCoroutine()); }

  const DevirezState& CurrentState() const { return *currentState; }
  void SetCurrentState(const DevirezState& state);

 private:
  void OnTarget();
  Sequence SleepCoroutine();
  Sequence ScratchCoroutine();
  Sequence StartMovingCoroutine();
  Sequence WalkCoroutine();
  Sequence FlyCoroutine();
  Sequence Blink();
  Sequence StirWings();

  const DevirezState* currentState = &Sleep;
};
