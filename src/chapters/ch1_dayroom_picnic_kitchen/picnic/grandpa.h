#pragma once

#include "chapters/chapter.h"

// He sits on the blanket with the dog in his lap, and asks for the ball: the dog is to learn to fly after it.
class npc_1_04F_Grandpa : public AItem {
 public:
  void RegisterItem() override;
  void OnDeserialized() override { StartIdle(); }

  // The boy throws the ball, and he the dog.
  void StartThrowDevirez() { RunLocked(ThrowDevirez()); }
  // He applauds the dog's flight, until he sees where it ends.
  void StartHappyAndAngry() { RunLocked(HappyAndAngry()); }

 private:
  void OnSceneStart();
  void OnTalk();
  void StartIdle();
  void StartBlinking();
  void HoldDog(std::string_view animation = "dog_hold_idle");
  void ShowBallBubble(float time);

  Sequence FirstIdle();
  Sequence Idle();
  Sequence Talk();
  Sequence ThrowDevirez();
  Sequence HappyAndAngry();

  bool canIdle = true;
  bool showBallBubbleInProgress = false;
};
