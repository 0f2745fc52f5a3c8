#pragma once

#include "chapters/chapter.h"

// The way out. While something is left to do he only thinks of that; afterwards he opens it and whistles for the dog.
class item_0_01_Door : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, &item_0_01_Door::OnTarget); }
  void GoThroughDoor() { RunLocked(GoThroughDoorSequenceCoroutine()); }

 private:
  void OnTarget();
  Sequence ShowHintBubbleSequenceCoroutine();
  void ActionHintFadeIn(Ref<Object> hint, float time);
  void ActionHintFadeOut(float time);
  Sequence GlimkinWhistleSequenceCoroutine();
  Sequence GoThroughDoorSequenceCoroutine();

  // The thought's pictures, one for each stage.
  std::array<Ref<Object>, 2> hints;
};
