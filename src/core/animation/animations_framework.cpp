/*
 * Wraps a skeleton so that starting a clip also reaches a follower, notes loops for checkpoints
 * and plays sounds. StartAnimation() sets foundAnimation and actAnimationLoop before the skeleton
 * plays; the skeleton's onStart and onLoop come back to soundOnStart(), which reads them. The
 * skeleton is looked for on demand, and finding it also hooks up its sounds and events.
 * _animations holds the loops that a checkpoint brings back through SetAnimationsStates().
 */
#include "core/animation/animations_framework.h"

#include "core/animation/animation_follower.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

namespace {

// From this time scale on an animation is being skipped, and starts without a sound.
constexpr float kFastForward = 10;

void LogMissingSkeleton(std::string_view details) {
  Log::Warning("AnimationsFramework Error: skeletonAnimation = null; ({})", details);
}

}  // namespace

DESCRIBE_RECORD(AnimationState) {
  STORED(track);
  STORED(name);
  STORED(timeScale);
}

DESCRIBE(AnimationsFramework, Component) {
  FIELD(skeletonAnimation);
  type.Shown("lastStartedAnimationName", &Self::lastStartedAnimationName);
  type.StoredProperty("animationsStates", &Self::AnimationsStates, &Self::SetAnimationsStates);
}

void AnimationsFramework::OnStart() {
  LookForSkeletonAnimation();
  // Started again here, the preset gets its sounds and is saved like any other.
  if (!animationPlayed && skeletonAnimation && !skeletonAnimation->AnimationName().empty())
    StartAnimation(skeletonAnimation->AnimationName(), skeletonAnimation->loop);
}

void AnimationsFramework::StartAnimation(std::string_view name, bool loop, int track, bool startInFollower) {
  animationPlayed = true;
  // Comes before the check for a skeleton of its own, so the follower plays even where this object
  // has none.
  if (startInFollower && Follower()) Follower()->StartAnimation(name, loop, track);
  if (!HasSkeleton()) return LogMissingSkeleton(fmt::format("go: {}   anim:{}", object->name, name));
  // Starting the same clip anew lets its sound go on; another name stops the sounds of this track.
  if (name != skeletonAnimation->AnimationName()) StopSounds(track);

  // Kept in the member too, because soundOnStart() and IsMuted() need it once the skeleton reports
  // the start. An unknown name throws before anything is recorded or played here.
  const Animation* const animation = foundAnimation = skeletonAnimation->GetRig()->FindAnimation(name);
  if (!animation) throw std::invalid_argument(fmt::format("Animation not found: '{}'  ({})", name, object->name));
  actAnimationLoop = loop;
  lastStartedAnimationName = animation->name;
  Record(*animation, loop, track);
  skeletonAnimation->Play(*animation, loop, track);
  skeletonAnimation->Advance(0);
}

void AnimationsFramework::OnceFromStartPose(std::string_view name, int track) {
  SetStartPose();
  Once(name, track);
}

void AnimationsFramework::LoopFromStartPose(std::string_view name, int track) {
  SetStartPose();
  Loop(name, track);
}

Wait AnimationsFramework::Play(std::string_view name, PlayOptions options) {
  Once(name, options.track);
  return ToEnd(options);
}

Wait AnimationsFramework::PlayFromStartPose(std::string_view name, PlayOptions options) {
  SetStartPose();
  return Play(name, options);
}

Wait AnimationsFramework::ToEnd(PlayOptions options) const {
  // With 2 seconds left and an endEarly of 0.5 the wait is 1.5. An empty track counts as -1, less
  // endEarly.
  return Seconds(DurationToAnimationEnd(options.track) - options.endEarly);
}

// Turns the clip's seconds into real ones: 3 seconds left at a time scale of 0.5 take 6. Without a
// skeleton or with nothing on the track the answer is -1.
float AnimationsFramework::DurationToAnimationEnd(int track) const {
  const Ref<Skeleton> skeleton = FindSkeleton();
  if (!skeleton || !skeleton->GetTrack(track).animation) return -1;
  const Skeleton::Track& playing = skeleton->GetTrack(track);
  const auto left = static_cast<float>(playing.animation->length - playing.time);
  // The test for 0 comes first, for at a time scale of 0 a finished clip would give 0 / 0, which
  // is NaN.
  return left == 0 ? 0 : left / skeleton->timeScale;
}

std::string AnimationsFramework::CurrentAnimationName(int track) const {
  std::string name(Playing(track));
  if (name.empty()) LogMissingSkeleton("anim:" + object->name);
  return name;
}

std::string_view AnimationsFramework::Playing(int track) const {
  const Ref<Skeleton> skeleton = FindSkeleton();
  return skeleton ? skeleton->AnimationName(track) : std::string_view();
}

bool AnimationsFramework::AnimationExist(std::string_view name) const {
  const Ref<Skeleton> skeleton = FindSkeleton();
  return skeleton && skeleton->GetRig()->FindAnimation(name);
}

void AnimationsFramework::SetStartPose() {
  if (Follower()) Follower()->SetStartPose();
  ResetAnimations();
  StopAnimations();
}

void AnimationsFramework::ResetAnimations() {
  if (Follower()) Follower()->ResetAnimations();
  const Ref<Skeleton> skeleton = FindSkeleton();
  if (!skeleton) return LogMissingSkeleton("anim:" + object->name);
  skeleton->ResetPose();
}

void AnimationsFramework::StopAnimations(int track) {
  _animations.clear();
  if (Follower()) Follower()->StopAnimations(track);
  const Ref<Skeleton> skeleton = FindSkeleton();
  if (!skeleton) return LogMissingSkeleton(fmt::format("anim:{0}, {0}", object->name));
  if (track == kAllTracks) {
    skeleton->ClearAll();
  } else {
    skeleton->Clear(track);
  }
  StopSounds(kAllTracks);
}

float AnimationsFramework::GetTimeScale() const { return FindSkeleton()->timeScale; }

void AnimationsFramework::SetTimeScale(float scale) {
  if (Follower()) Follower()->SetTimeScale(scale);
  FindSkeleton()->timeScale = scale;
}

void AnimationsFramework::SetSkin(const std::string& skin) {
  if (!HasSkeleton()) return LogMissingSkeleton("anim:" + object->name);
  skeletonAnimation->SetSkin(skin.empty() ? "default" : skin);
}

void AnimationsFramework::SetAlpha(float alpha) { FindSkeleton()->color.a = alpha; }

Vec2 AnimationsFramework::BonePosition(std::string_view bone) const { return FindSkeleton()->BonePosition(bone); }

// Can be called repeatedly: both registrations below keep a flag, so their handlers are added
// once.
void AnimationsFramework::LookForSkeletonAnimation() {
  skeletonAnimation = FindSkeleton();
  if (!skeletonAnimation) return;
  meshRenderer = skeletonAnimation->object->Find<Renderer>();
  RegisterInSoundSystem();
  RegisterEventDelegateMethod();
}

void AnimationsFramework::RegisterEventDelegateMethod() {
  if (skeletonAnimation && !std::exchange(hearsEvents_, true))
    skeletonAnimation->onEvent.Add(this, &AnimationsFramework::CommonOnEvent);
}

void AnimationsFramework::RefreshAnimationClips() {
  soundSystem_ = Globals::soundSystem;
  if (soundSystem_) ssAnimations = soundSystem_->GetAnimationsDictionary(this);
}

void AnimationsFramework::SetAnimationsStates(const std::vector<AnimationState>& states) {
  // Copied first, because SetStartPose() empties _animations, and the caller may have passed that
  // very list.
  const std::vector<AnimationState> restored = states;
  // His own wrapper may have no skeleton while he is a head or a fish: the body that he shows takes the pose.
  if (const Ref<Glimkin> him = object->Find<Glimkin>(); him && him->animations.Get() == this) {
    if (const Ref<AnimationsFramework> shown = him->ShownAnimations(); shown && shown.Get() != this) {
      shown->SetStartPose();
      // Kept although nothing is looped here, so that the list is still there for the next
      // checkpoint.
      _animations = restored;
      return;
    }
  }
  SetStartPose();
  // Put back after SetStartPose(), which empties it, and before the loops: Record() then finds the
  // name already there and leaves the entry with its stored time scale.
  _animations = restored;
  for (const AnimationState& state : restored) Loop(state.name, state.track);
}

Ref<Skeleton> AnimationsFramework::FindSkeleton() const {
  if (skeletonAnimation) return skeletonAnimation;
  if (const Ref<Skeleton> own = object->Find<Skeleton>()) return own;
  const Ref<Object> mesh = object->FindChild("Mesh");
  if (!mesh) return nullptr;
  for (const Ref<Object>& child : mesh->Children()) {
    // A child with an AnimationsFramework of its own has its skeleton driven by that one, so it is
    // passed over.
    if (child->Find<Skeleton>() && !child->Find<AnimationsFramework>()) return child->Find<Skeleton>();
  }
  return nullptr;
}

bool AnimationsFramework::HasSkeleton() {
  // The skeleton may come from the level's data with no handlers added yet, so having one is not
  // enough.
  if (!registered || !skeletonAnimation) LookForSkeletonAnimation();
  return skeletonAnimation && skeletonAnimation->GetRig();
}

Ref<AnimationsFramework> AnimationsFramework::Follower() const {
  // A disabled follower stays registered, but is passed over until it is enabled again.
  return registeredFollower && registeredFollower->IsEnabled() ? registeredFollower->animationsFollowing : nullptr;
}

void AnimationsFramework::Record(const Animation& animation, bool loop, int track) {
  // A loop that has been replaced must not come back with a checkpoint.
  std::erase_if(_animations, [&](const AnimationState& state) {
    // With "idle" looping on track 0, a one-time clip or another loop there drops its entry, while
    // looping "idle" again keeps it.
    return state.track == track && !(loop && state.name == animation.name);
  });
  // A name is noted once, whatever its track. Objects tagged "Glimkin" gain no entries here;
  // theirs come only from SetAnimationsStates().
  if (loop && object->tag != "Glimkin" && std::ranges::count(_animations, animation.name, &AnimationState::name) == 0)
    _animations.push_back({track, animation.name, skeletonAnimation->timeScale});
}

void AnimationsFramework::CommonOnEvent(const std::string& name) {
  // Drops a repeat of the last event at the same moment; another name at that moment still gets
  // through.
  if (Time::Now() <= lastEventTime && name == lastEvent) return;
  lastEventTime = Time::Now();
  lastEvent = name;
  if (const Delegate<>* handlers = events.Find(name)) return (*handlers)();
  Log::Info(" Event '{}' in {} : HAVE NO DELEGATE", name, object->name);
}

void AnimationsFramework::RegisterInSoundSystem() {
  // A second pass would add the two handlers below again, and each start would be handled twice.
  if (std::exchange(registered, true)) return;
  if (Globals::soundSystem && Globals::soundSystem->soundDesignMode.soundDesigning)
    Globals::soundSystem->defaultSoundsXML.RegisterDefaultAnimations(this);
  RefreshAnimationClips();
  skeletonAnimation->onStart.Add(this, [this](int track) { soundOnStart(track, /*fromLoop=*/false); });
  skeletonAnimation->onLoop.Add(this, [this](int track) { soundOnStart(track, /*fromLoop=*/true); });
}

bool AnimationsFramework::IsMuted(std::string_view name) const {
  // The movement modes play these sounds themselves.
  const bool isMovement = (name == "walk" || name == "swim" || name == "no_head_run") && object->Find<Glimkin>();
  const bool isHidden = (meshRenderer && !meshRenderer->IsEnabled()) || !skeletonAnimation->object->IsActive();
  // The test of foundAnimation also guards soundOnStart(), which uses its name right after this
  // check.
  return FadeManager::blockFadeManager || !foundAnimation || isHidden || isMovement;
}

void AnimationsFramework::soundOnStart(int track, bool fromLoop) {
  const std::string_view name = skeletonAnimation->AnimationName(track);
  if (!soundSystem_ || IsMuted(name)) return;
  soundSystem_->AnimationStartEvent(this, foundAnimation->name, actAnimationLoop);
  SS_Animation* const* entry = ssAnimations.Find(name);
  // A clip without an entry has no sound. At a time scale of 9 the sound plays, at 10 it doesn't;
  // the sound system has been told of the start either way.
  if (entry && skeletonAnimation->timeScale < kFastForward) (*entry)->Play(this, fromLoop, track);
}

void AnimationsFramework::StopSounds(int track) {
  if (!soundSystem_) return;
  for (const auto& [name, entry] : ssAnimations) {
    if (track == kAllTracks || entry->trackIndex == track) entry->Stop();
  }
}
