#pragma once

#include "chapters/chapter.h"

class mono_5_02_DevirezFearObject;
class npc_5_02_Moths;
class npc_5_02_SnottyBunny;

// The glistening mound of snot on the left, in which his small headless body lies. Once he has it back, he wades out of
// it slowly.
class item_5_02_SnotMoundLeft : public AItem {
 public:
  // The walking body stands in it this frame.
  static inline bool inSnot = false;

  Ref<Glimkin> walkingGlimkin;
  bool inSnotOld = false;
  bool lookAtBodyInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  // Where the pointer is on it: a tap walks him to that spot.
  Ref<Object> GetStandHelper() override;

 private:
  void OnLogic();
  void OnClick();
  Sequence LookAtBodySequence();
};

// The mound of snot on the right. His glowing head, sat in it, lights it up: it is a light for the dog then, and the
// moths' trap.
class item_5_02_SnotMoundRight : public AItem {
 public:
  // The head has sat in it long enough to count as its light.
  static inline bool globalLightedByHead = false;

  bool lightedByHead = false;
  bool lightedByHeadOld = false;
  Ref<mono_5_02_DevirezFearObject> fearObject;
  Ref<npc_5_02_Moths> moths;
  Ref<npc_5_02_SnottyBunny> snottyBunny;
  // The camera's following offset when the pan to the mound began.
  float fx = 0;
  bool delayedLightedByHeadInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;

  // At his head's "snot_shake".
  void SnotShakeEvent();

 private:
  void OnLogic();
  Sequence DelayedLightedByHead();
  Sequence PanSequence();
  void ReturnCamera();
};
