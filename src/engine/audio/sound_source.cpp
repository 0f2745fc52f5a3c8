/*
 * Keeps the state of a playing sound as plain seconds: the wait before its start, the playhead and
 * an optional time left until its end. Starting, seeking and advancing change only these numbers,
 * and the sound device reads them to drive its voices. Advance moves them on, and WrapOrEnd then
 * loops or stops the clip.
 */
#include "engine/audio/sound_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"
#include "engine/world/object.h"

namespace {

// Keeps rounding from putting a start or an end off by a frame.
constexpr double kInstant = 1e-5;

std::uint64_t lastTake = 0;

}  // namespace

void SoundSource::SetClip(std::shared_ptr<const SoundClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void SoundSource::Play() { PlayAt(Audio::Now()); }

void SoundSource::PlayAt(double time) {
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  untilStart_ = std::max(0.0, time - Audio::Now());
  untilEnd_.reset();
  Seek(0);
}

void SoundSource::EndAt(double time) { untilEnd_ = time - Audio::Now(); }

void SoundSource::Seek(double seconds) {
  // A new take makes the device drop the old voice and open another at the new playhead.
  take_ = ++lastTake;
  playhead_ = std::max(0.0, seconds);
  WrapOrEnd();
}

float SoundSource::RollOff() const {
  const float distance = glm::distance(object->Position(), SoundListener::Position());
  if (distance <= minDistance) return 1;
  // Here the distance exceeds `minDistance`, so the divisor is above zero whenever the division is
  // reached. With 2 and 20 as the bounds, a distance of 11 gives 0.5, and a blend of 0.5 lifts
  // that to 0.75.
  const float heard = distance < maxDistance ? (maxDistance - distance) / (maxDistance - minDistance) : 0;
  return Lerp(1.f, heard, spatialBlend);
}

void SoundSource::OnEnable() { LiveSet<SoundSource>::Join(this); }

void SoundSource::OnDisable() {
  Stop();
  LiveSet<SoundSource>::Leave(this);
}

bool SoundSource::IsHeld() const { return Audio::paused && !ignoreListenerPause; }

bool SoundSource::HasBegun() const { return playing_ && untilStart_ < kInstant; }

void SoundSource::Advance(double seconds) {
  if (!playing_ || IsHeld()) return;
  // Checked before the wait is shortened, so a source whose wait runs out in this step begins at 0
  // and moves from the next step on.
  if (HasBegun()) playhead_ += seconds * std::max(0.f, pitch);
  untilStart_ = std::max(0.0, untilStart_ - seconds);
  if (untilEnd_ && (*untilEnd_ -= seconds) < kInstant) Stop();
  WrapOrEnd();
}

void SoundSource::WrapOrEnd() {
  if (!clip_) return;
  if (loop) {
    playhead_ = std::fmod(playhead_, clip_->Length());
  } else if (playhead_ > clip_->Length() - kInstant) {
    Stop();
  }
}

DESCRIBE(SoundSource, Component) {
  type.DontStore();
  type.Property("clip", &Self::Clip, &Self::SetClip);
  FIELD(volume);
  FIELD(pitch);
  FIELD(loop);
  FIELD(spatialBlend);
  FIELD(minDistance);
  FIELD(maxDistance);
  type.Shown("isPlaying", &Self::IsPlaying);
  type.Shown("playhead", &Self::Playhead);
}
