#pragma once

#include "chapters/chapter.h"

// The hallway outside his bedroom. It is played from right to left.
class scene_1_02_Main_A : public SubGameScene {
 public:
  // His head on its way from one chandelier to the next.
  Ref<AnimationsFramework> glimkinHead;
  void OnStart() override;
  void BeginToFadeIn() override;
};

inline Ref<scene_1_02_Main_A> Corridor() { return MainRoom<scene_1_02_Main_A>(); }

// The floor is an item here, so that a tap on it can call his head back.
class item_1_02_Ground : public AItem {
 public:
  enum class State {
    Transparent,  // he follows the pointer
    Active,       // his head is away
  };

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;

 private:
  void OnOver();
};

// His light, and with it the camera and the hands' attention, goes to `place`.
void PartHeadFromBody(Ref<Object> place);
void ReturnHeadToBody();
void TakeHeadlessGait();
