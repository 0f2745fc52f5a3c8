#pragma once

#include "chapters/chapter.h"

// The ball on the water. It drifts in straight legs between points of an ellipse around where it starts, and about
// every other leg takes it across the middle.
class item_1_04FA_Ball : public AItem {
 public:
  // Seconds for one unit.
  float crossTime = 0.5f;

  void RegisterItem() override;

  void StartScene(bool withBall);
  Vec2 getPosition() const { return object->Position(); }
  // Where its present leg ends.
  Vec2 Heading() const { return crossTarget; }
  // It stops drifting and curves to the target; there it sends the message, and lies still for good.
  void MoveToPosition(Vec2 target, Ref<Object> callbackTarget, std::string methodCallback);

 private:
  Sequence Drift();
  Sequence CurveTo(Vec2 target, Ref<Object> callbackTarget, std::string methodCallback);

  Vec2 crossTarget{};
  SequenceSlot movement_;
};
