#pragma once

#include <vector>

#include "chapters/chapter.h"

class mono_5_05B_A_IntestineLarge;

// One puff of gas, drifting slowly right as it swells and fades. Pure looks: the cloud's area decides who chokes.
class mono_5_05B_A_GasParticle : public Component {
 public:
  // On while the puff is out.
  Ref<Renderer> mesh;
  Ref<AnimationsFramework> animations;
  SequenceSlot coroutine;
  // It fades three times as fast: the gas is being shut off.
  bool endParticleMode = false;

  void OnCreate() override;

  Sequence GasParticleSequenceCoroutine(Ref<Object> point);
  void StartParticle(Ref<Object> point);
  void StopMiniBubble();
  void EndParticle() { endParticleMode = true; }
  bool IsInUse() const;
};

// Lets puffs of gas out at its emission points, each point at most every 3.2 s, from a pool of 35.
class mono_5_05B_A_GasParticlesManager : public Component {
 public:
  static constexpr int kPoolSize = 35;

  // Set in the level: the points are the objects of this name followed by 1, 2, 3, ...
  std::string baseHelperName;
  std::vector<Ref<Object>> helpers;
  std::vector<float> helpersTime;
  std::vector<Ref<mono_5_05B_A_GasParticle>> gasParticles;
  bool started = false;

  void OnCreate() override;
  void OnFrame() override;

  void StartGasParticleManager() { started = true; }
  // The puffs that are out fade fast, and no more come.
  void EndGasParticleManager();
  void StartGasParticle();
  Ref<mono_5_05B_A_GasParticle> GetGasParticle() const;
  void ResetHelperTime(int i);
};

// The small intestine, loose, breaking wind. A head that stays in its cloud holds its breath, and chokes after 2 s.
// Joined up by the head, it stops, and its last gas kills the moths.
class item_5_05B_A_IntestineSmall : public AItem {
 public:
  enum class State { Disconnected, Connected, ConnectedRemoveMothsGas, ConnectedRemoveSmallGas };

  Ref<mono_5_05B_A_GasParticlesManager> gasManager;
  Ref<mono_5_05B_A_GasParticlesManager> gasSmallManager;
  // It has been joined up.
  bool clicked = false;
  Ref<Object> killingAreaHelperLeft, killingAreaHelperRight;
  // The head is holding its breath in the cloud.
  bool gasKillingInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void Disconnected_Enter();
  void Connected_Enter();

  // The head is in the cloud's stretch.
  bool InCloud() const;

 protected:
  // Joined, it is its closing scene that is entered; a restore rebuilds its look from `clicked` instead.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnTarget();
  void OnLogic();
  void IntestineStartEvent();
  Sequence EmissionSequenceCoroutine();
  Sequence ChokingSequenceCoroutine();
  Sequence ConnectingSequenceCoroutine();
  Sequence ConnectAnimationSequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
  Ref<AnimationsFramework> Farter() const;
};

// The large intestine. Every 10 s goo drips from its hole, and a head close under it gets covered in dung.
class mono_5_05B_A_IntestineLarge : public Component {
 public:
  Ref<AnimationsFramework> animations;
  Ref<Object> collisionHelper;
  // The goo is falling.
  bool stainInProgress = false;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Sequence IdleSequenceCoroutine();
};

// The dung on the rolling head. While it lasts the moths do not see him; rolling wears it off in seven steps, three
// times as fast right of the large intestine.
class mono_5_05B_A_GlimkinDirty : public Component {
 public:
  bool dirtInProgress = false;
  // 7 when freshly stained, down to 0.
  int dirtyLevel = -1;
  // Rolled towards the next step.
  float distance = 0;
  Ref<mono_5_05B_A_IntestineLarge> intestineLarge;

  void OnCreate() override;

  Sequence DirtySequenceCoroutine();
  void StartDirtGlimkin();
  // His look at the present level: "shit_07" down to "shit_00".
  void PlayAnimation();

 private:
  Sequence WearingOffSequenceCoroutine();
  float previousX_ = 0;
};

// A tuft of hair in the body that stirs when the head rolls through it.
class mono_5_05B_A_Hair : public Component {
 public:
  Ref<AnimationsFramework> animations;
  bool inHair = false;
  bool inHairOld = false;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
