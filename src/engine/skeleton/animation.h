#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/pose.h"
#include "engine/tween/ease.h"

// One animation of a rig. Times are in seconds at time scale 1.
struct Animation {
  struct Key {
    float time = 0;
    float value = 0;
    std::optional<Ease> ease;  // of the way to this key; without one the value jumps
  };
  struct Curve {
    BoneChannel target;
    std::vector<Key> keys;  // by time; the first is at 0
    float lag = 0;          // how far it trails in the middle of the animation

    float At(float time) const;
  };

  // A wave that is added to whatever else the animation does to the channel.
  struct Sway {
    enum class Wave { Sine, Bounce, Lift, Ramp };

    BoneChannel target;
    Wave wave = Wave::Sine;
    float amount = 0, cycles = 1, phase = 0;
    float from = 0, to = 0;
    bool swells = false;  // grows from nothing and returns to it
    bool fades = false;   // dies away towards its end

    float At(float time) const;
  };

  // Another animation of the rig, fitted `repeats` times into a stretch of this one. Its last pose stays afterwards.
  struct Passage {
    std::shared_ptr<const Animation> source;
    float start = 0, length = 0;
    int repeats = 1;
    bool reversed = false;
    bool raisesEvents = true;

    float SourceTime(float time) const;
  };

  struct Event {
    float time = 0;
    std::string name;
  };

  std::string name;
  float length = 0;
  bool isInherited = false;   // written in a rig that this one extends
  std::vector<Event> events;  // by time
  std::vector<Passage> passages;
  std::vector<Curve> curves;
  std::vector<Sway> sways;
  std::vector<BoneChannel> keyed;  // all that the three above touch

  // Sets what it keys, and leaves the rest of the pose alone.
  void Apply(float time, Pose& pose) const;
};
