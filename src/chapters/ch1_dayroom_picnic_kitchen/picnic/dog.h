#pragma once

#include "chapters/chapter.h"

// The moth-winged dog, on the day that he learnt to fly.
class npc_1_04F_Devirez : public AItem {
 public:
  enum class Skills { Low, High };

  Skills skills = Skills::Low;

  void RegisterItem() override;

  // Ends in grandfather's lap.
  void StartWrongFly() { RunLocked(WrongFly()); }
  // Ends the level.
  void StartHappyFly() { RunLocked(HappyFly()); }

 private:
  Sequence WrongFly();
  Sequence HappyFly();
  Sequence HappyFlyToChicken();
  Sequence StealChicken();
  void HoverWhereHeIs();
  Sequence FlyTo(std::string path, float time);
  void FlipX(int dir);

  bool idle = true;
  Ref<Object> meshTransform;
};

// Never ends. He and grandfather blink every few seconds, whenever `atEase` says so.
Sequence BlinkWhile(Ref<AnimationsFramework> animations, std::function<bool()> atEase);
