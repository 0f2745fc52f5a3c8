#pragma once

#include "chapters/chapter.h"

class mono_5_05B_A_BloodDropParticleManager;
class mono_5_05B_A_Torch;
class mono_5_05_A_LungPipeLeft;
class mono_5_05_A_LungPipeRight;

// The burning lungs in the grandfather's chest. The large lung breathes, and its two pipes blow while it breathes out;
// the small lung blows on its own rhythm. The small lung and the left pipe lift the head, let it hover and throw it to
// the side the player points to; the right pipe carries it onto the spike. A head sent into the hole of the large lung
// plugs it: the flame swells and the lungs burn out.

class item_5_05B_A_LungLarge : public AItem {
 public:
  enum class State { Enabled, Disabled };

  Ref<mono_5_05_A_LungPipeLeft> lungPipeLeft;
  Ref<mono_5_05_A_LungPipeRight> lungPipeRight;

  void AwakeItem() override;
  void RegisterItem() override;

  // Its breath's events: the pipes blow between them. Before the blow the pipes swell with the breath to come.
  void BlowStartEvent();
  void BlowEndEvent();
  void BlowGatherEvent();

  void Enabled_Enter();
  void Disabled_Enter();

 protected:
  // Once burned, it stays burned; the hole's restore says so.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnTarget();
  Sequence TargetSequenceCoroutine();
};

class item_5_05B_A_LungHole : public AItem {
 public:
  enum class State { Sucking, Stucked };

  Ref<item_5_05B_A_LungLarge> lungLarge;
  // The flame at the hole.
  Ref<mono_5_05B_A_Torch> torch;
  // The head has plugged it, and the lungs are burned out.
  bool stucked = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void Sucking_Enter();
  Sequence Stucked_Enter();

 protected:
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnTarget();
  void OnLogic();
  Sequence LungBurnedSequenceCoroutine();
  Sequence RestoreCoroutine();
};

// The small lung under the hub's floor, on "Mono"/"LungSmall".
class mono_5_05_A_LungSmall : public StateMachine {
 public:
  enum class State { Enabled, Disabled };

  // It blows now.
  bool turnOn = false;
  // Its wind has the head.
  bool inWind = false;
  Ref<Object> windTargetHelper;
  Ref<Object> windTargetLeftHelper;
  Ref<Object> windTargetRightHelper;
  Ref<AnimationsFramework> animations;
  // The stream of air, "skel_5_05B_A_blow_long".
  Ref<AnimationsFramework> animationsBlow;

  void BlowerStartEvent();
  void BlowerEndEvent();

  void Enabled_Enter();
  void Disabled_Enter();

  // Lifts him, lets him hover and throws him.
  Sequence WindSequenceCoroutine();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 protected:
  bool ReentersRestoredState() const override { return false; }

 private:
  void SetBlowState(bool on);
  Sequence IdleSequenceCoroutine();

  SequenceHandle idle_;
};

// The left pipe of the large lung, on "Mono"/"LungPipeLeft": it lifts the head as the small lung does.
class mono_5_05_A_LungPipeLeft : public Component {
 public:
  bool turnOn = false;
  bool inWind = false;
  Ref<Object> windTargetHelper;
  Ref<Object> windTargetLeftHelper;
  Ref<Object> windTargetRightHelper;
  // "skel_5_05B_A_blow_short".
  Ref<AnimationsFramework> animationsBlow;

  void SetBlowState(bool on);
  // Its mouth swells and shudders while the lung fills, until the blow bursts out.
  void Gather();
  Sequence WindSequenceCoroutine();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

// The right pipe, on "Mono"/"LungPipeRight": it carries the head onto the spike, whose tip is its wind target.
class mono_5_05_A_LungPipeRight : public Component {
 public:
  bool turnOn = false;
  bool inWind = false;
  Ref<Object> windTargetHelper;
  Ref<AnimationsFramework> animationsBlow;
  Ref<mono_5_05B_A_BloodDropParticleManager> bloodDropParticleManager;

  void SetBlowState(bool on);
  void Gather();
  // Carries him onto the spike.
  Sequence WindSequenceCoroutine();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  // He is spiked: "death_spike", with his local turn undone.
  void StartDeathAnimation();
  void EventDeath();
  Sequence DripBlood();

  Ref<Object> bloodDropHelper;
};
