#pragma once

#include "chapters/chapter.h"

class item_5_02_TransistorPort;
class item_5_02_VacuumPipeHole;
class item_5_02_VacuumSwitch;

// The upright vacuum cleaner with its split hose. With the transistor in its socket, its switch on and the split
// taped, the hose sucks; the head that rolls to its mouth is lifted, hovers, and is blown to the side the player
// chooses: to the left, onto his body lying in the left mound.

class item_5_02_Vacuum : public AItem {
 public:
  // The hose sucks. Once set it stays.
  bool pipeSuction = false;
  Ref<AnimationsFramework> pipeAnimations;
  Ref<AnimationsFramework> holeAnimations;
  Ref<item_5_02_VacuumPipeHole> vacuumPipeHole;
  Ref<item_5_02_VacuumSwitch> vacuumSwitch;
  Ref<item_5_02_TransistorPort> transistorPort;
  // What the hole and the hose are to play.
  std::string animHole;
  std::string animPipe;

  void RegisterItem() override;

 private:
  void OnLogic();
  Sequence EnterPanelSequenceCoroutine();
};

// The split in the hose. The tape closes it.
class item_5_02_VacuumPipeHole : public AItem {
 public:
  bool holeFixed = false;

  void RegisterItem() override;
  // He tapes it; started by the tape's use.
  Sequence FixSequenceCoroutine();
};

// The toggle on the panel.
class item_5_02_VacuumSwitch : public AItem {
 public:
  bool turnOn = false;

  void RegisterItem() override;
  void OnDeserialized() override;
  // The boy's hand in the panel's view flips it: its event "button_pressed".
  void ButtonPressedEvent();

 private:
  Sequence SwitchUseSeqenceCoroutine();
  Sequence ButtonPressedSequenceCoroutine();
};

// At the hose's mouth: the wind that lifts the head, and the headless body that waits for it in the left mound.
class mono_5_02_VacuumWind : public Component {
 public:
  Ref<Glimkin> walkingGlimkin;
  Ref<Glimkin> rollingGlimkin;
  // The head has its body back.
  bool finishedFirstStage = false;
  // The wind caught him when he already had his body.
  bool headWithBody = false;
  // The wind has him.
  bool inWind = false;

  void OnStart() override;
  void OnFrame() override;
  void OnDeserialized() override;

 private:
  Sequence WindSequenceCoroutine();
  Sequence IdleSequenceCoroutine();
  void TakeTheBody();
};
