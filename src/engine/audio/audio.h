#pragma once

#include <memory>
#include <span>

#include "engine/base/math.h"
#include "engine/world/component.h"

// What is playing is worked out here, frame by frame in real time. A device, if there is one, only follows.
class Audio {
 public:
  static constexpr int kLoopbackRate = 48000;

  // Scales everything that is heard.
  static inline float listenerVolume = 1;
  // Holds the clock, and every source that does not ignore it.
  static inline bool paused = false;

  // The audio clock in seconds. The time scale does not touch it.
  static double Now() { return static_cast<double>(frames_) / 60; }
  // Once a frame, after everything has moved.
  static void Advance();

  // False when there is none; the game then runs on in silence.
  static bool OpenDevice();
  // A device that plays into memory: Render takes what comes next, left and right in turn.
  static bool OpenLoopback();
  static void Render(std::span<float> samples);
  static void CloseDevice();

 private:
  static inline std::int64_t frames_ = 0;
};

// Sounds are heard from this object. Of several, the one enabled last counts.
class SoundListener : public Component {
 public:
  // The origin when there is no listener.
  static Vec3 Position();

  void OnEnable() override;
  void OnDisable() override;
};
