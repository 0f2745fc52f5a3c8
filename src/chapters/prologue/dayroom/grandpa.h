#pragma once

#include "chapters/chapter.h"
#include "core/state/extended_enum.h"

// He tells his story, and falls asleep over it with his teeth in.
class npc_0_01_Grandpa : public AItem {
 public:
  struct GrandpaState : AExtendedEnum {
    std::string SkinName;
    Sequence (npc_0_01_Grandpa::*Action)() = nullptr;
  };
  static const GrandpaState Unknown, Sleep, Speak, SleepWithoutTeeth;

  const GrandpaState& CurrentState() const { return *currentState; }
  // Puts on the state's skin and starts its action. An earlier action ends by itself.
  void SetCurrentState(const GrandpaState& state);

  void RegisterItem() override;
  void OnDeserialized() override { SetCurrentState(CurrentState()); }

 private:
  friend Description<npc_0_01_Grandpa>;

  Sequence SpeakCoroutine();
  Sequence BubbleSpeachCoroutine(Ref<Object> hint);
  Sequence SleepCoroutine();

  void OnTarget();
  Sequence CollectTeethSequenceCoroutine();
  void Successful();
  void Failure();

  const GrandpaState* currentState = &Unknown;
};
