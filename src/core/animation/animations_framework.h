#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name_map.h"
#include "engine/skeleton/skeleton.h"
#include "engine/world/component.h"
#include "engine/world/delegate.h"

class AnimationFollower;
class Renderer;
class SoundSystem;
struct SS_Animation;

// A looping animation, as a checkpoint remembers it.
struct AnimationState {
  int track = 0;
  std::string name;
  double timeScale = 1;
};

struct PlayOptions {
  int track = 0;
  // The wait is this many seconds shorter than the animation.
  float endEarly = 0;
};

// The way game code starts, stops and times the animations of an object. It drives the skeleton on the object itself
// or the first one under its "Mesh", plays the sounds keyed to its animations, and keeps its loops for checkpoints.
//
//   animations->Loop("idle");
//   animations->Once("blink", 1);
//   co_await boy->Play("door_reach", {.endEarly = 0.5f});
class AnimationsFramework : public Component {
 public:
  static constexpr int kAllTracks = -1;

  // Both are empty until the start step, the first start of an animation or LookForSkeletonAnimation.
  Ref<Skeleton> skeletonAnimation;
  Ref<Renderer> meshRenderer;
  std::string lastStartedAnimationName;
  const Animation* foundAnimation = nullptr;
  bool actAnimationLoop = false;

  // Shows the first frame at once, and restarts an animation that is already playing. Throws for an unknown name.
  void StartAnimation(std::string_view name, bool loop, int track = 0, bool startInFollower = true);
  void Once(std::string_view name, int track = 0) { StartAnimation(name, false, track); }
  void Loop(std::string_view name, int track = 0) { StartAnimation(name, true, track); }
  void OnceFromStartPose(std::string_view name, int track = 0);
  void LoopFromStartPose(std::string_view name, int track = 0);

  // Start it once, now, and give the wait for its end.
  Wait Play(std::string_view name, PlayOptions options = {});
  Wait PlayFromStartPose(std::string_view name, PlayOptions options = {});
  // The wait for the time that the track has left now.
  Wait ToEnd(PlayOptions options = {}) const;

  // -1 for an empty track, and negative for a loop past its first lap.
  float DurationToAnimationEnd(int track = 0) const;
  // Both are empty for an empty track. The first also warns of it, so ask the second in every frame.
  std::string CurrentAnimationName(int track = 0) const;
  std::string_view Playing(int track = 0) const;
  bool IsPlaying(std::string_view name, int track = 0) const { return Playing(track) == name; }
  bool AnimationExist(std::string_view name) const;

  // The setup pose, with every track cleared.
  void SetStartPose();
  // The setup pose; the tracks run on.
  void ResetAnimations();
  // The pose stays. Whichever the track, all the object's sounds stop and all its loops are forgotten.
  void StopAnimations(int track = kAllTracks);

  float GetTimeScale() const;
  void SetTimeScale(float scale);
  // None is the drawing's own, "default".
  void SetSkin(const std::string& skin);
  void SetAlpha(float alpha);
  Vec2 BonePosition(std::string_view bone) const;

  // `AddEventCallback("bite", this, &Spider::OnBite)`, or a lambda in place of the method. The handlers of one name run
  // in the order added, for as long as their owner exists.
  template <class Owner, class Handler>
  void AddEventCallback(std::string_view name, Owner* owner, Handler handler) {
    events.FindOrAdd(name).Add(owner, std::move(handler));
  }
  // The same, in place of what the owner heard of that event before: for a handler that is set again at each touch.
  template <class Owner, class Handler>
  void SetEventCallback(std::string_view name, Owner* owner, Handler handler) {
    Delegate<>& handlers = events.FindOrAdd(name);
    handlers.Remove(owner);
    handlers.Add(owner, std::move(handler));
  }

  void LookForSkeletonAnimation();
  void RegisterEventDelegateMethod();
  void RefreshAnimationClips();
  void RegisterFollower(Ref<AnimationFollower> follower) { registeredFollower = follower; }

  // The loops that a checkpoint stores. Setting them returns to the start pose and starts each.
  const std::vector<AnimationState>& AnimationsStates() const { return _animations; }
  void SetAnimationsStates(const std::vector<AnimationState>& states);

  void OnStart() override;

 private:
  Ref<Skeleton> FindSkeleton() const;
  bool HasSkeleton();
  Ref<AnimationsFramework> Follower() const;
  void Record(const Animation& animation, bool loop, int track);
  void CommonOnEvent(const std::string& name);
  void RegisterInSoundSystem();
  bool IsMuted(std::string_view name) const;
  void soundOnStart(int track, bool fromLoop);
  void StopSounds(int track);

  NameMap<Delegate<>> events;
  Ref<AnimationFollower> registeredFollower;
  Ref<SoundSystem> soundSystem_;  // owns the entries below
  NameMap<SS_Animation*> ssAnimations;
  std::vector<AnimationState> _animations;
  bool animationPlayed = false;
  bool registered = false;
  bool hearsEvents_ = false;
  std::string lastEvent;
  double lastEventTime = 0;
};
