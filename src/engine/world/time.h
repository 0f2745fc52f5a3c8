#pragma once

#include <chrono>
#include <cstdint>

// The one clock. It moves in fixed frames, whatever the display does. Times are in seconds.
class Time {
 public:
  static constexpr float kFrame = 1.f / 60;

  // Game seconds to the real second; 0 pauses. A change counts from the next frame. The game has one owner that sets
  // it; anything else that needs game time to pass while paused holds a KeepRunning.
  static inline float scale = 1;

  // While one lives, game time runs at the real rate whatever `scale` says.
  class [[nodiscard]] KeepRunning {
   public:
    KeepRunning() { ++keptRunning_; }
    KeepRunning(const KeepRunning&) = delete;
    KeepRunning& operator=(const KeepRunning&) = delete;
    ~KeepRunning() { --keptRunning_; }
  };
  // Game time between two physics steps.
  static inline float physicsStep = kFrame;

  // The game time that this frame covers; inside a physics step, that the step covers.
  static float Delta() { return inPhysicsStep_ ? physicsStep : delta_; }
  static double Now() { return now_; }
  static double SinceLevelLoad() { return now_ - levelLoadedAt_; }
  // Runs on while the game is paused.
  static double RealNow() { return static_cast<double>(frame_) / 60; }
  static std::int64_t FrameNumber() { return frame_; }

  // The player's wall clock: what it was last set to, plus the real time since.
  static std::chrono::local_seconds LocalDate();
  static std::chrono::hh_mm_ss<std::chrono::seconds> LocalTimeOfDay();
  static void SetLocalDate(std::chrono::local_seconds date);

 private:
  friend class Frame;
  friend class Levels;

  static inline std::int64_t frame_ = 0;
  static inline double now_ = 0;
  static inline double levelLoadedAt_ = 0;
  static inline float delta_ = kFrame;
  static inline bool inPhysicsStep_ = false;
  static inline int keptRunning_ = 0;
};
