#pragma once

#include "chapters/chapter.h"

class item_5_05B_A_AcidLake;
class item_5_05B_A_Pill;
class mono_5_05B_A_Vomits;
class scene_5_05B_A_Inside;

// The grandfather's ear, seen from inside his head. The rolling head looks into it; in the close-up the boy draws out
// the sausage that plugs it, eats it back inside, and from then on vomits in bouts that carry him over the acid, until
// the pill is out, the lake is dry or he is dead.

// The close-up into the ear: the ear's canal and a little figure of the boy who reaches into it.
class scene_5_05B_E_Ear : public SubGameScene {
 public:
  Ref<AnimationsFramework> earAnimations;
  Ref<AnimationsFramework> glimkinAnimations;
  // The camera's vertical offset here. It starts at rest and eases towards 0, so the view stays where it is.
  float posY = 0;

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void Logic() override;
  float GetTargetPositionY() const { return 0; }

  // Nobody walks here, nor dreams: the dream plays on the head, back inside.
  bool UsesSecondHintSet() const override { return true; }
  bool LeaveForDream() override;
};

// The ear in the inside of the head, with the sausage sticking out of it. The head rolls up and looks in.
class item_5_05B_A_Ear : public AItem {
 public:
  void RegisterItem() override;

 private:
  Sequence TargetSequenceCoroutine();
};

// The close-up's way back, without the sausage.
class item_5_05B_E_ReturnFromEar : public ReturnItem {
 public:
  void OnExit() override;
};

// The sausage in the ear. Once it is out and eaten, the head vomits in bouts of six seconds, with at least two of
// rolling between them.
class item_5_05B_E_Sausage : public AItem {
 public:
  Ref<scene_5_05B_A_Inside> inside;
  Ref<item_5_05B_A_AcidLake> acidLake;
  Ref<AItem> ear;
  Ref<item_5_05B_A_Pill> pill;
  Ref<mono_5_05B_A_Vomits> vomits;
  // From the tap until the bouts are over for good; the pill's push waits for it.
  bool sausageVommitingInProgress = false;

  void RegisterItem() override;
  void OnDeserialized() override;

  // The boy figure's event "sausage_remove": the sausage leaves the ear.
  void SausageRemoveEvent();
  // The bouts are over for good: the pill is out, the lake dry, or he is dead. What is left of a bout is undone.
  bool CanCancelVomitting();
  Sequence VomitingPeriodSequenceCoroutine(float time);
  Sequence RollingPeriodSequenceCoroutine(float time);

 private:
  Sequence SausageSequenceCoroutine();
  // The whole of the sausage's effect, after its tap: taking, eating, and the bouts.
  Sequence VomitingCycleSequenceCoroutine();
  Ref<Body2D> HeadBody() const;
};
