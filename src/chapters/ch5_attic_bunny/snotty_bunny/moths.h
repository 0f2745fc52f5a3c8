#pragma once

#include <vector>

#include "chapters/chapter.h"

// A cluster of pale, dusty moths with eye-spots on their wings, asleep on the wall of the bunny's room. The dog's bark
// wakes them: they fly to the moonlit window, on to the lamp once it burns, and at last into the right snot mound where
// his head glows, which holds them fast. The swarm moves as one; each moth flutters, sleeps and shrieks on its own.
class npc_5_02_Moths : public AItem {
 public:
  enum class State { Idle, LightWindowAttracted, LightGlimAttracted, SnottyTrap, Return };

  // One moth, a child of the swarm's "Mesh".
  struct Moth {
    Ref<Object> gameObject;
    Ref<AnimationsFramework> animations;
    // Where it sleeps, in the swarm's space, and how it lay there.
    Vec3 orginalStartPos{};
    Vec3 orginalRoation{};
    // The flight that runs ends with a walk home and sleep.
    bool gotoSleep = false;
    // It flutters freely.
    bool chaoticFly = false;
    // The anchor of the flutter and the point it steers to, in the swarm's space.
    Vec3 startPos{};
    Vec3 targetPos{};
    // The swarm's state when it was last sent off.
    State state = State::Idle;
    // Where the swarm is going, which the moth steers to from where it is.
    Vec3 globalTarget{};
  };

  // The dog barks from this far.
  static constexpr float barkingDistance = 4;

  // They have been sent into the mound.
  bool inSnottyTrap = false;
  std::vector<Moth> moths;
  // Where the dog hovers to bark.
  Ref<Object> myStandHelper;
  bool timerInProgress = false;
  // What is left of the least time at one light before they move on.
  float minTimeout = 0;
  // All of them are caught; for good.
  bool inTrap = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence LightWindowAttracted_Enter();
  Sequence LightGlimAttracted_Enter();
  Sequence SnottyTrap_Enter();
  Sequence Return_Enter();

  // The switch is turned off; the moths take no notice.
  void TurnOffLightEvent() {}

 protected:
  // A restore settles the swarm itself: flying it again would send it to a light that it never reaches.
  bool ReentersRestoredState() const override { return false; }

 private:
  void OnLogic();
  void OnTarget();
  void OnSceneStartAfterFade();
  Sequence BarkSequenceCoroutine();
  Sequence TimerSequenceCoroutine();
  Sequence GroupFlight(Vec3 target, bool gotoStart, float delay);
  Sequence TrapFlight(Vec3 target);
  Sequence SaveTrapMoths();
  // Per moth; the index stays valid while the list is bound.
  Sequence SleepCycle(std::size_t moth);
  Sequence Flutter(std::size_t moth, float delay);
  Sequence TrappedCycle(std::size_t moth);
  void RequestFlutter(std::size_t moth, bool sleep, float delay);
  void BindMoths();
  void StartSleepCycles();
  void StartTrappedCycles(Vec3 target);
  Vec3 HelperPlace(std::string_view helper) const;

  // The homes are recorded and the sleep cycles started once, however often the room fades in again.
  bool sleepStarted_ = false;
  bool trapSaveStarted_ = false;
  SequenceHandle flight_, timer_;
  std::vector<SequenceHandle> cycles_, flutters_;
};
