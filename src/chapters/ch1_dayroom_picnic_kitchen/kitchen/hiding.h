#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// Where a hiding place is drawn while his head is in it.
enum class HidingDepth { AsItStands, BehindHim, BeforeHim };

// The chicken wants his head, and so it is his head that he hides.
class mono_1_05B_HideManager : public Component, public IWalkObserverBlocker {
 public:
  // The chicken takes no notice of him. The fridge and the clock's ghost set this too.
  static inline bool gkHidden = false;
  static inline bool hideInProgress = false;

  // Lasts until a press or HideCancel, and then he walks to what was pressed. Input is locked except in between.
  static Sequence HideSequenceCoroutine(Ref<AItem> place, HidingDepth depth);
  static void HideCancel() { hideCancel = true; }

  bool Blocking() override { return gkHidden; }

  void OnCreate() override;

 private:
  static Sequence PutHeadIn(Ref<AItem> place);
  static Sequence TakeHeadOut(Ref<AItem> place);

  static inline Ref<mono_1_05B_HideManager> instance_;
  static inline bool hideCancel = false;
  LightLook hiddenLook_;
};

// On a dish, under a lid that he has to lift first.
class item_1_05B_PigHead : public AItem {
 public:
  enum class State { Closed, Open };

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence Open_Enter();

 private:
  bool ReentersRestoredState() const override { return false; }
  void OnTarget();
  void LidOpenEvent();
  Sequence PigHeadRevealSequenceCoroutine();
  Sequence SkipLidOpening();

  Ref<Object> lidObstacle;
  Ref<AnimationsFramework> lid_;
};
