/*
 * Plays a rig's animations on tracks and places its bones on demand. Advancing only moves the
 * tracks' times and marks pose and bones stale; Bones() then lays the tracks into pose_ and
 * computes places, colours and visibility from skin, pose, endless loops and overrides. Clearing a
 * track leaves its last values in pose_, where they stay until something else sets them or
 * ResetPose is called. Events are raised after the tracks have moved, and an ended one-shot is
 * freed in the late step of a later frame.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/world/describe.h"
#include "engine/world/object.h"
#include "engine/world/time.h"

namespace {

// An animation is never over later than a wait for its length, however the two sums are rounded.
constexpr double kEndTolerance = 1e-3;

bool IsOn(float value, bool otherwise) { return value == kAsDrawn ? otherwise : value != 0; }

// A one-shot that has reached its end and is not yet marked so.
template <class Playback>
bool IsEnding(const Playback& track) {
  return track.animation && !track.loop && !track.endFrame && track.time >= track.animation->length;
}

// Whether the track has its next event or the end of a lap to raise.
template <class Playback>
bool HasDue(const Playback& track) {
  if (!track.animation) return false;
  const Animation& animation = *track.animation;
  // Time counts on across laps. With length 2, time 5 and lap 1, this gives 3: the rest of that
  // lap's events are due, then its end, and lap 2 goes on at 1. A loop of length 0 raises no laps,
  // as they would never run out.
  const double timeInLap = track.time - static_cast<double>(track.lap) * animation.length;
  if (track.nextEvent < animation.events.size()) return animation.events[track.nextEvent].time <= timeInLap;
  return track.loop && animation.length > 0 && timeInLap >= animation.length;
}

}  // namespace

DESCRIBE(Skeleton, Component) {
  type.Property("rig", &Self::GetRig, &Self::SetRig);
  type.Property("skin", &Self::Skin, &Self::SetSkin);
  FIELD(timeScale);
  FIELD(color);
  FIELD(preset);
  FIELD(loop);
  type.Shown("animationName", [](const Skeleton& self) { return std::string(self.AnimationName()); });
}

float Skeleton::Playback::TimeInLap() const {
  const double length = animation->length;
  // A loop of length 0 is held at 0 by the min, since fmod by zero gives no number.
  return static_cast<float>(loop && length > 0 ? std::fmod(time, length) : std::min(time, length));
}

void Skeleton::SetRig(std::shared_ptr<const Rig> rig) {
  rig_ = std::move(rig);
  // The tracks point at animations of the old rig, so they go with it.
  tracks_ = {};
  used_ = 0;
  if (!rig_ || !rig_->skins.Contains(skin_)) skin_ = "default";
  // Has to precede ResetPose, which takes the size of the pose from overrides_.
  overrides_.assign(rig_ ? rig_->bones.size() : 0, {});
  overridden_ = 0;
  ResetPose();
}

void Skeleton::SetSkin(const std::string& skin) {
  if (rig_ && !rig_->skins.Contains(skin))
    throw std::invalid_argument(fmt::format("{} has no skin '{}'", rig_->path, skin));
  skin_ = skin;
  ResetPose();
  // ResetPose also dropped what cleared tracks had left behind, so only the animations still on a
  // track come back.
  for (const Playback& track : tracks_) {
    if (track.animation) track.animation->Apply(track.TimeInLap(), pose_);
  }
}

void Skeleton::Play(const Animation& animation, bool looping, int track) {
  // Settles the old track's latest values in pose_ before it is replaced, so channels that the new
  // animation does not key stay where they were.
  ApplyTracks();
  tracks_.at(track) = {{&animation, looping}, Time::FrameNumber()};
  used_ |= 1u << track;
  hasPlayed_ = poseIsStale_ = bonesAreStale_ = true;
  onStart(track);
}

void Skeleton::Clear(int track) {
  ApplyTracks();
  tracks_.at(track) = {};
  used_ &= ~(1u << track);
}

void Skeleton::ClearAll() {
  ApplyTracks();
  tracks_ = {};
  used_ = 0;
}

void Skeleton::ResetPose() {
  pose_.assign(overrides_.size(), {});
  poseIsStale_ = false;
  bonesAreStale_ = true;
}

void Skeleton::Advance(float seconds) {
  ForEachUsed([&](int track) { MoveOn(tracks_[track], seconds); });
  RaiseEvents();
}

std::string_view Skeleton::AnimationName(int track) const {
  const Animation* animation = tracks_.at(track).animation;
  return animation ? animation->name : std::string_view();
}

void Skeleton::SetAnimationName(std::string_view name) {
  if (name == AnimationName()) return;
  if (name.empty()) return Clear(0);
  const Animation* animation = rig_ ? rig_->FindAnimation(name) : nullptr;
  if (!animation) throw std::invalid_argument(fmt::format("{} has no animation '{}'", object->Path(), name));
  Play(*animation, loop);
}

int Skeleton::BoneIndex(std::string_view name) const {
  const std::optional<int> bone = rig_ ? rig_->FindBone(name) : std::nullopt;
  if (!bone) throw std::invalid_argument(fmt::format("{} has no bone '{}'", object->Path(), name));
  return *bone;
}

Affine Skeleton::BoneToWorld(int bone) const { return object->ToWorld() * Bones().at(bone).toSkeleton; }

const std::vector<Skeleton::PosedBone>& Skeleton::Bones() const {
  ApplyTracks();
  if (std::exchange(bonesAreStale_, false)) PlaceBones();
  return bones_;
}

void Skeleton::OverrideBone(int bone, const BoneOverride& place) {
  const auto isSet = [](const BoneOverride& o) { return o.position || o.rotation || o.scale; };
  // Counts the bones with something set: a first override adds 1, an empty one over it takes 1
  // away, and replacing one by another changes nothing.
  overridden_ += (isSet(place) ? 1 : 0) - (isSet(overrides_.at(bone)) ? 1 : 0);
  overrides_.at(bone) = place;
  bonesAreStale_ = true;
}

void Skeleton::OnCreate() {
  if (!hasPlayed_) SetAnimationName(preset);
}

void Skeleton::OnAnimate() {
  if (!rig_) return;
  // timeScale stops the endless loops at 0 or below, but otherwise does not change their pace.
  if (!rig_->always.empty() && timeScale > 0) {
    age_ += Time::Delta();
    bonesAreStale_ = true;
  }
  // What was started earlier in this frame has not lived through it.
  ForEachUsed([this](int number) {
    Playback& track = tracks_[number];
    MoveOn(track, track.startFrame == Time::FrameNumber() ? 0 : Time::Delta());
  });
  RaiseEvents();
}

void Skeleton::OnLateFrame() {
  ForEachUsed([this](int number) {
    Playback& track = tracks_[number];
    if (track.endFrame && *track.endFrame < Time::FrameNumber()) {
      track = {};
      used_ &= ~(1u << number);
    }
  });
}

void Skeleton::MoveOn(Playback& track, double seconds) {
  if (!track.animation || track.endFrame) return;
  const double speed = std::max(timeScale, 0.f);
  track.time += seconds * speed;
  // At speed 1 and length 1, a time of 0.9995 is within the tolerance and becomes 1, so the
  // one-shot ends in this frame. A move of 0 seconds does not pull it to its end.
  if (!track.loop && seconds > 0 && track.time + kEndTolerance * speed >= track.animation->length)
    track.time = std::max<double>(track.time, track.animation->length);
  poseIsStale_ = bonesAreStale_ = true;
}

void Skeleton::RaiseEvents() {
  // Most frames of most skeletons raise nothing; those go no further than this look.
  bool anyEnding = false, anyDue = false;
  ForEachUsed([&](int track) {
    anyEnding = anyEnding || IsEnding(tracks_[track]);
    anyDue = anyDue || HasDue(tracks_[track]);
  });
  if (!anyEnding && !anyDue) return;
  if (anyEnding) {
    // Has to precede the marking, because ApplyTracks passes over tracks with an endFrame and the
    // final pose would be lost.
    ApplyTracks();
    ForEachUsed([&](int track) {
      if (IsEnding(tracks_[track])) tracks_[track].endFrame = Time::FrameNumber();
    });
  }
  // A handler may destroy the skeleton, so the loop asks self before it touches a member again.
  const Ref<Skeleton> self = this;
  // A handler may start or clear tracks, so which are used is asked again at every turn.
  for (int track = 0; self && track < kTracks;) {
    if (!(used_ & (1u << track)) || !RaiseNext(track)) ++track;
  }
}

// The track's cursor moves before a handler runs, so that whatever the handler does, nothing is raised twice.
bool Skeleton::RaiseNext(int track) {
  Playback& playback = tracks_[track];
  if (!HasDue(playback)) return false;
  const Animation& animation = *playback.animation;
  if (playback.nextEvent < animation.events.size()) {
    // Nothing of playback is used after the call, since the handler may have put another animation
    // there.
    onEvent(std::string(animation.events[playback.nextEvent++].name));
    return true;
  }
  ++playback.lap;
  playback.nextEvent = 0;
  onLoop(track);
  return true;
}

void Skeleton::ApplyTracks() const {
  if (!std::exchange(poseIsStale_, false)) return;
  ForEachUsed([this](int number) {
    const Playback& track = tracks_[number];
    if (!track.endFrame) track.animation->Apply(track.TimeInLap(), pose_);
  });
}

void Skeleton::PlaceBones() const {
  bones_.resize(pose_.size());
  if (!rig_) return;
  life_.assign(rig_->always.empty() ? 0 : pose_.size(), BonePose());
  for (const Animation* animation : rig_->always)
    animation->Apply(static_cast<float>(std::fmod(age_, animation->length)), life_);

  const Pose& skin = rig_->skins[skin_];
  const PosedBone outside;
  for (int i = 0; i < std::ssize(bones_); ++i) {
    const int above = rig_->bones[i].parent;
    const PosedBone& parent = above < 0 ? outside : bones_[above];
    PosedBone& bone = bones_[i];
    BonePose pose = skin[i];
    pose.Overlay(pose_[i]);
    // Settled before the endless loops are laid on, as it decides whether this bone takes them.
    bone.still = IsOn(pose[Channel::Still], parent.still);
    if (!life_.empty() && !bone.still) pose.Overlay(life_[i]);

    // An override replaces the pin offset too, not just the pose's move.
    bone.position = overrides_[i].position.value_or(rig_->PinOffset(i) + Vec2(pose[Channel::X], pose[Channel::Y]));
    bone.rotation = overrides_[i].rotation.value_or(pose[Channel::Rotation]);
    bone.scale = overrides_[i].scale.value_or(Vec2(pose[Channel::ScaleX], pose[Channel::ScaleY]));
    bone.toSkeleton = parent.toSkeleton * Affine::From(bone.position, bone.rotation, bone.scale);
    bone.color = parent.color *
                 Color{pose[Channel::Red], pose[Channel::Green], pose[Channel::Blue], Clamp01(pose[Channel::Alpha])};
    bone.order = pose[Channel::Order] == kAsDrawn ? parent.order : static_cast<int>(pose[Channel::Order]);
    bone.choice = static_cast<int>(pose[Channel::Choice]);
    // Only a swapping parent has a say: its choice is the index of the one child that shows, and
    // kNoChoice matches none.
    const bool isChosen = above < 0 || !rig_->bones[above].swaps || parent.choice == i;
    bone.visible = parent.visible && isChosen && IsOn(pose[Channel::Visible], true);
    // A bone can switch off the glow that it inherits, or switch it on again, whereas a hidden
    // parent hides all below it.
    bone.glows = IsOn(pose[Channel::Glow], parent.glows);
  }
}
