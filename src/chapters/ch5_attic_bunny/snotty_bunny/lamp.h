#pragma once

#include "chapters/chapter.h"

class mono_5_02_DevirezFearObject;
class npc_5_02_Moths;

// A bare bulb on its cord over the middle of the room. It burns once the head has tied its loose cables together and
// the dog has turned the wall switch on; then the moths come to it, and it shakes and flickers as they beat against it.
class item_5_02_Lamp : public AItem {
 public:
  // It burns this frame.
  static inline bool lighting = false;

  Ref<npc_5_02_Moths> mothsObject;
  // The light's centre, where the moths gather.
  Ref<Object> glimHelper;
  bool mothsAround = false;
  bool mothsAroundOld = false;
  // Since the last shake while moths are around.
  float time = 0;
  // The dog keeps off the hot bulb and its cord once it has burnt.
  Ref<Object> lampObstacle1, lampObstacle2;
  // Its light, for the dog's fear of the dark.
  Ref<mono_5_02_DevirezFearObject> fearObject;
  // To the next flicker.
  float flashTime = 0;
  bool lightingOld = false;
  bool lampHintForgetten = false;

  void AwakeItem() override;
  void RegisterItem() override;

 private:
  void OnLogic();
};

// The wall switch by the window, which only the dog can reach.
class item_5_02_LampSwitch : public AItem {
 public:
  bool turnOn = false;

  void RegisterItem() override;
  void OnDeserialized() override;

  // At the dog's "switch_on" and "switch_off".
  void SwitchOnEvent();
  void SwitchOffEvent();
  // With the cables tied and the switch on, the switch is left alone for good.
  void CheckConductEvent();

 private:
  Sequence TargetSequenceCoroutine();
};

// Two loose cables hanging down the wall by the lamp; the head ties them into a knot, and then they spark.
class item_5_02_Cables : public AItem {
 public:
  bool conduct = false;
  // The sparks, "skel_5_02_cable_electro".
  Ref<AnimationsFramework> electroAnimations;

  void RegisterItem() override;
  void OnDeserialized() override;

  // At the head's "cable_tie".
  void CableTieEvent();
  Sequence ConductSequenceCoroutine();
  Sequence ElectroShortSequenceCoroutine();

 private:
  Sequence TargetSequenceCoroutine();
};
