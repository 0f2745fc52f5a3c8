#pragma once

#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/rig.h"
#include "engine/world/component.h"
#include "engine/world/delegate.h"

// Plays a rig's animations on layered tracks. A higher track lies over a lower one, and each touches only what its
// animation keys. A pose stays when its animation ends or is cleared, until ResetPose. The root bone is at the object.
//
// Poses are worked out only when somebody looks, so a skeleton that nobody draws costs next to nothing.
class Skeleton : public Component {
 public:
  static constexpr int kTracks = 12;

  struct Track {
    const Animation* animation = nullptr;  // null when the track is empty
    bool loop = false;
    double time = 0;  // since its start; it counts on across loops
  };

  // A bone as it is now.
  struct PosedBone {
    Vec2 position{};  // these three are local to its parent
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine toSkeleton;
    Color color;
    int order = 0;
    int choice = -1;
    bool visible = true, glows = false, still = false;
  };

  // What replaces a bone's own local place.
  struct BoneOverride {
    std::optional<Vec2> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
  };

  float timeScale = 1;
  // Tints and fades the whole puppet.
  Color color;
  // Starts on track 0 at the creation step, unless something has been played before.
  std::string preset;
  // For the preset and SetAnimationName.
  bool loop = false;

  Delegate<void(int track)> onStart;
  // Each time a looping animation wraps.
  Delegate<void(int track)> onLoop;
  // A handler may start and clear animations; what a replaced animation had not yet raised is dropped.
  Delegate<void(const std::string& name)> onEvent;

  const std::shared_ptr<const Rig>& GetRig() const { return rig_; }
  // Empties the tracks.
  void SetRig(std::shared_ptr<const Rig> rig);
  const std::string& Skin() const { return skin_; }
  // Returns to the setup pose, with the running animations over it. Throws for an unknown skin.
  void SetSkin(const std::string& skin);

  // Replaces what the track held and shows the first frame. Events at time 0 come with the next Advance, even by 0.
  // An animation that does not loop empties its track at the end of the frame after its last.
  void Play(const Animation& animation, bool looping, int track = 0);
  void Clear(int track);
  void ClearAll();
  // The setup pose. The tracks run on, and show again with the next Advance.
  void ResetPose();
  // Moves the tracks on by `seconds` times the time scale and raises the events passed.
  void Advance(float seconds);

  const Track& GetTrack(int track) const { return tracks_.at(track); }
  // Empty for an empty track.
  std::string_view AnimationName(int track = 0) const;
  // Starts another animation on track 0, with `loop`; an empty name clears it. Throws for an unknown one.
  void SetAnimationName(std::string_view name);

  bool HasBone(std::string_view name) const { return rig_ && rig_->FindBone(name); }
  // These throw for an unknown bone.
  int BoneIndex(std::string_view name) const;
  Vec2 BonePosition(std::string_view name) const { return BoneToWorld(BoneIndex(name)).origin; }
  bool IsShown(std::string_view name) const { return Bones()[BoneIndex(name)].visible; }
  Affine BoneToWorld(int bone) const;
  // In the order of the rig's; good until the skeleton changes.
  const std::vector<PosedBone>& Bones() const;
  // An empty override gives the bone back to the animations.
  void OverrideBone(int bone, const BoneOverride& place);
  // Whether any bone has an override, which may take it beyond the rig's reach.
  bool IsOverridden() const { return overridden_ > 0; }

  void OnCreate() override;
  void OnAnimate() override;
  void OnLateFrame() override;

 private:
  struct Playback : Track {
    std::int64_t startFrame = 0;
    std::optional<std::int64_t> endFrame;
    std::int64_t lap = 0;
    std::size_t nextEvent = 0;

    float TimeInLap() const;
  };

  // Calls `step` with the number of each track that holds an animation, in order.
  template <class Step>
  void ForEachUsed(Step step) const {
    for (unsigned left = used_; left != 0; left &= left - 1) step(std::countr_zero(left));
  }
  void MoveOn(Playback& track, double seconds);
  void RaiseEvents();
  bool RaiseNext(int track);
  void ApplyTracks() const;
  void PlaceBones() const;

  std::shared_ptr<const Rig> rig_;
  std::string skin_ = "default";
  std::array<Playback, kTracks> tracks_;
  // One bit for each track that holds an animation: most skeletons play on one or two of their tracks.
  unsigned used_ = 0;
  std::vector<BoneOverride> overrides_;
  int overridden_ = 0;  // the bones that have an override
  double age_ = 0;
  bool hasPlayed_ = false;

  mutable Pose pose_;
  mutable std::vector<PosedBone> bones_;
  // What the rig's endless animations add, kept to spare an allocation each frame.
  mutable Pose life_;
  mutable bool poseIsStale_ = false;
  mutable bool bonesAreStale_ = true;
};
