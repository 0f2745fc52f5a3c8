#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/world/component.h"

struct MixerGroup;
struct SoundClip;

// Plays one clip at its object. It starts only when told, and stops when it is disabled or its object deactivated.
class SoundSource : public Component {
 public:
  float volume = 1;  // heard within 0..1
  float pitch = 1;
  bool loop = false;
  // 0 is heard alike everywhere. 1 comes from the object's side, at full volume within `minDistance` and falling in a
  // straight line to silence at `maxDistance`.
  float spatialBlend = 0;
  float minDistance = 2;
  float maxDistance = 20;
  bool ignoreListenerPause = false;
  const MixerGroup* output = nullptr;

  const std::shared_ptr<const SoundClip>& Clip() const { return clip_; }
  // Stops what it played.
  void SetClip(std::shared_ptr<const SoundClip> clip);

  // From the beginning, also when it is playing. Does nothing without a clip or on an inactive object.
  void Play();
  // Times are those of Audio::Now(). A source counts as playing while it waits for its start.
  void PlayAt(double time);
  // These two hold until the next start, so call them after it.
  void EndAt(double time);
  void Seek(double seconds);
  void Stop() { playing_ = false; }

  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  double Playhead() const { return playhead_; }
  // The share of its volume that reaches the listener.
  float RollOff() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  friend class SoundDevice;

  bool IsHeld() const;
  bool HasBegun() const;
  void Advance(double seconds);
  void WrapOrEnd();

  std::shared_ptr<const SoundClip> clip_;
  bool playing_ = false;
  double playhead_ = 0;
  double untilStart_ = 0;
  std::optional<double> untilEnd_;
  // Changes whenever the playhead jumps, and is never the same for two sources.
  std::uint64_t take_ = 0;
};
