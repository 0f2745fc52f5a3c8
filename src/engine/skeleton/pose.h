#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"

// What can be keyed of a bone. Those from Order on switch at a key; the others glide.
enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha, Red, Green, Blue, Order, Visible, Choice, Glow, Still };
inline constexpr int kChannelCount = static_cast<int>(Channel::Still) + 1;

constexpr bool Glides(Channel channel) { return channel < Channel::Order; }
constexpr bool Multiplies(Channel channel) { return channel >= Channel::ScaleX && channel <= Channel::Blue; }

// A switch that a pose leaves as the drawing or the skin has it.
inline constexpr float kAsDrawn = -1000;
// The Choice that shows none of a bone's alternatives; any other is the index of a child.
inline constexpr float kNoChoice = -1;

constexpr float RestValue(Channel channel) { return !Glides(channel) ? kAsDrawn : Multiplies(channel) ? 1 : 0; }

// How one bone differs from the drawing.
class BonePose {
 public:
  constexpr BonePose() {
    for (int i = 0; i < kChannelCount; ++i) values_[i] = RestValue(static_cast<Channel>(i));
  }

  float& operator[](Channel channel) { return values_[static_cast<int>(channel)]; }
  float operator[](Channel channel) const { return values_[static_cast<int>(channel)]; }

  // Moves and turns add up, scales and colours multiply, and the switches that `upper` sets win.
  // Every bone of every puppet goes through this each frame, so the three kinds of channel have a loop each.
  void Overlay(const BonePose& upper) {
    constexpr int kFirstScale = static_cast<int>(Channel::ScaleX);
    constexpr int kFirstSwitch = static_cast<int>(Channel::Order);
    static_assert(!Multiplies(Channel::Rotation) && Multiplies(Channel::ScaleX) && Multiplies(Channel::Blue) &&
                  Glides(Channel::Blue) && !Glides(Channel::Order));
    for (int i = 0; i < kFirstScale; ++i) values_[i] += upper.values_[i];
    for (int i = kFirstScale; i < kFirstSwitch; ++i) values_[i] *= upper.values_[i];
    for (int i = kFirstSwitch; i < kChannelCount; ++i) {
      if (upper.values_[i] != kAsDrawn) values_[i] = upper.values_[i];
    }
  }

 private:
  std::array<float, kChannelCount> values_{};
};

// One entry for each bone of a rig.
using Pose = std::vector<BonePose>;

// One channel of one bone.
struct BoneChannel {
  int bone = 0;
  Channel channel = Channel::X;

  float& In(Pose& pose) const { return pose[bone][channel]; }
  auto operator<=>(const BoneChannel&) const = default;
};
