#pragma once

#include <string>

#include "chapters/chapter.h"

// The room's machinery, which is all that can hurt the monster on the ceiling: the freshener makes it dance, the flush
// pulled while it dances hurts it, and the fan hurts it when it faces the fan. The shelf breaks a step at every scream
// until the elbow pipe falls.

// The tin bird on the wall. Its puff ("use", event "deverur_confused") sets the monster dancing.
class item_2_04_Freshener : public AItem {
 public:
  void RegisterItem() override;

 private:
  void ButtonPressEvent();
  Sequence TargetSequenceCoroutine();
  Sequence PressSequenceCoroutine();
};

class item_2_04_FanSwitch;

// The pull-chain flush. Pulled while the monster is shown, its handle comes off and it is no use again.
class item_2_04_Flush : public AItem {
 public:
  bool broken = false;
  // False while it shakes: a scream does not end before its shake has.
  bool shakeSequenceFinished = true;

  // "shake" or "shake_big", played without the handle when it is broken.
  Sequence ShakeSequenceCoroutine(std::string anim);

  void RegisterItem() override;
  void OnDeserialized() override;

 private:
  void OnTarget();
  void FlushEvent();
  Sequence TargetSequenceCoroutine();
  Sequence FlushSequenceCoroutine();
  Sequence IdleSequenceCoroutine();

  Ref<item_2_04_FanSwitch> fanSwitch;
};

// The wall fan and its push switch, one item. A press runs the fan for ten seconds; if the monster turns to face it
// meanwhile, the fan hurts it once and breaks.
class item_2_04_FanSwitch : public AItem {
 public:
  enum class State { On, Off };

  static constexpr char kLitSwitch[] = "image_2_04_wentylacja_przycisk_on";
  static constexpr char kAirflow[] = "skel_2_04_fan_airflow";

  State state = State::Off;
  bool broken = false;
  bool airflowEnabled = false;
  // The air stream's opacity, 0 to 1.
  float airflowAlpha = 0;
  // A run is under way; the flush is deaf meanwhile.
  bool fanInProgress = false;

  void FanOn();
  void FanOff();
  // How fast the fan turns: its skeleton's time scale.
  float GetSpeed() const;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

 private:
  void PressButtonEvent();
  void OnSceneStart();
  void OnLogic();
  void AirflowLogic();
  void SpeedLogic();
  Sequence TargetSequenceCoroutine();
  Sequence FanOnSequenceCoroutine();
  Sequence AttackSequenceCoroutine();

  Ref<Skeleton> airflow;
};

// The shelf high on the wall with the elbow pipe on it. Every scream breaks it a step; the fifth drops the pipe.
class item_2_04_Shelf : public AItem {
 public:
  static constexpr int kFallen = 5;

  // Break steps done, 0 to 5.
  int state = 0;

  // Around every scream: the shelf shakes while it lasts.
  void DeverurScreamStart();
  void DeverurScreamStop();
  // One step further, waited for by every scream.
  Sequence BreakSequenceCoroutine();
  void ShowElbowPipe();

  void RegisterItem() override;
  void OnDeserialized() override;

 private:
  void OnTarget();
  Sequence ReachShelfSequenceCoroutine();
  Sequence HangLooseSequenceCoroutine();
  Sequence RestoreBreakSequenceCoroutine();
  void ShowPipeLeftLying();

  // Set while a restore replays the fall, so that the pipe is not shown again by it.
  bool isDeserializing = false;
};

inline Ref<item_2_04_Freshener> Freshener() { return MainRoom()->Item<item_2_04_Freshener>("Freshener"); }
inline Ref<item_2_04_Flush> Flush() { return MainRoom()->Item<item_2_04_Flush>("Flush"); }
inline Ref<item_2_04_FanSwitch> FanSwitch() { return MainRoom()->Item<item_2_04_FanSwitch>("FanSwitch"); }
inline Ref<item_2_04_Shelf> Shelf() { return MainRoom()->Item<item_2_04_Shelf>("Shelf"); }
