#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "chapters/chapter.h"

// The drowned cistern where the earthworm lives: the opening that brings it up, the final sequence that blows it
// apart, and the larvae that only float about in it.

// A larva's bite is killing him: he plays one of the two deaths that it brings.
inline bool InLarvaDeath() {
  const std::string_view playing = Boy()->ShownAnimations()->Playing();
  return playing == "death_larva" || playing == "death_larva_after_loop";
}

class SteeringAgent;
class mono_3_04B_larva;
class npc_3_04B_Earthworm;
class mono_3_04B_EarthwormObstacle;
class mono_3_04B_ExplosionsParticleManager;
class PooledSplash;

class scene_3_04B_Main : public CoveredMainScene {
 public:
  // The opening has ended; the earthworm acts only from then on.
  bool started = false;
  // Set by the remote just before it brings him back here; the next fade-in runs the final sequence.
  bool showFinalSequnce = false;
  std::vector<Ref<mono_3_04B_larva>> larvaeGroup1;
  // What is switched off while larvae chase, and whether it was on.
  std::map<std::string, bool> itemsChaseEnable, npcsChaseEnable;
  Ref<npc_3_04B_Earthworm> earthworm;
  Ref<mono_3_04B_EarthwormObstacle> earthwormObstacle;
  Ref<mono_3_04B_ExplosionsParticleManager> explosionsParticlesManager;
  // From the start of the final sequence on: a restore finds the earthworm dead.
  bool shouldRestoreLarvaFromExplosion = false;
  // Which of the eleven blast places shows a blast now.
  std::array<bool, 11> helpersTab{};

  void AwakeScene() override;
  void OnStart() override;
  void OnRestarted() override;
  void BeginToFadeIn() override;
  void OnDeserialized() override;
  bool ExposesGlimkinToAttack() const override;

  void DisableItemsWhileChase();
  void EnableItemsWhileChase();
  Sequence FearGlimkinSequenceCoroutine();

 private:
  Sequence StartCutsceneSequenceCoroutine();
  Sequence LarvaTwitchSequenceCoroutine(Ref<mono_3_04B_larva> larva);
  Sequence FinalPressedSequenceCoroutine();
  Sequence WaitForParticle(int idx, Ref<PooledSplash> particle);
  Sequence SpawnLarvaeAfterDeathSequenceCoroutine();
  Sequence RestoreGameSequenceCoroutine();
  // Every floating larva of the level dies, and sinks slowly.
  void SinkFloatingLarvae();
};

// A larva that only floats and fidgets. Those of "Group1" flee in the opening, and vanish where they fled to.
class mono_3_04B_larva : public Component {
 public:
  Ref<AnimationsFramework> animations;
  Ref<SteeringAgent> agent;
  bool followingInProgress = false;

  void OnStart() override;
  void OnFrame() override;
  void StartFollowing();
  Sequence StartFollowAnimationsSequenceCoroutine();

 private:
  Sequence IdleAnimationsSequenceCoroutine();
  Sequence BackFollowSequenceCoroutine();

  Vec3 basePosition{};
  Vec3 floatingOffset{};
  float floatingDistance = 0.1f;
  float time = 0;
  bool prepareAnimInprogress = false;
  Vec2 runAwayPosition{};
};

// Something that turns slowly about the view axis: the sunken piano.
class mono_3_04B_PianoRotating : public Component {
 public:
  // Degrees a second.
  float rotationSpeed = 0.1f;

  void OnStart() override;
  void OnFrame() override;

 private:
  float rotate = 0;
};

// A creature that lives its own animation while he is away, and freezes into its idle when he comes near.
class mono_3_04B_SwimmingThingLive : public Component {
 public:
  std::string liveAnimationName;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  bool liveAnimationPlaying = false;
  Ref<AnimationsFramework> animations;
};

class item_3_01_Larva;

// Sends a larva back to where it started, once he has left the place it guards.
class mono_3_04B_LarvaeStopper : public Component {
 public:
  float radius = 5;
  Ref<Object> helper;

  void Stop(Ref<item_3_01_Larva> larva);

 private:
  Sequence StopSequenceCoroutine(Ref<item_3_01_Larva> larva);

  bool busy = false;
};
