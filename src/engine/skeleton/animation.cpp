/*
 * Works out an animation's pose at a given time. Apply first resets the keyed channels, then lets
 * passages and curves overwrite them in turn, and adds the sways last. Passages recurse into the
 * Apply of their source.
 */
#include "engine/skeleton/animation.h"

namespace {

// The time of a bone that trails: on time at both ends, and furthest behind in the middle.
float Trailing(float time, float length, float lag) {
  if (lag == 0 || time >= length) return time;
  // The cap of length / pi keeps the trailing time from running backwards. With length 2 and lag
  // .3, time 1 reads the curve at .7.
  return time - std::min(lag, length / kPi) * std::sin(kPi * time / length);
}

float WaveAt(Animation::Sway::Wave wave, float turns) {
  switch (wave) {
    case Animation::Sway::Wave::Sine:
      return std::sin(2 * kPi * turns);
    case Animation::Sway::Wave::Bounce:
      return std::abs(std::sin(kPi * turns));
    case Animation::Sway::Wave::Lift:
      return std::max(0.f, std::sin(2 * kPi * turns));
    case Animation::Sway::Wave::Ramp:
      return turns;
  }
  return 0;
}

}  // namespace

float Animation::Curve::At(float time) const {
  // Finds the first key later than `time`, so a key exactly at `time` already counts as reached.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end() || !next->ease) return last.value;
  return Eased(*next->ease, last.value, next->value, (time - last.time) / (next->time - last.time));
}

float Animation::Sway::At(float time) const {
  const float progress = Clamp01((time - from) / (to - from));
  float strength = amount;
  // Full strength from a quarter to three quarters of the way, with a straight rise and fall
  // outside that.
  if (swells) strength *= Clamp01(4 * std::min(progress, 1 - progress));
  if (fades) strength *= 1 - progress;
  return strength * WaveAt(wave, progress * cycles + phase);
}

float Animation::Passage::SourceTime(float time) const {
  const float laps = (time - start) / length * static_cast<float>(repeats);
  // The end is a case of its own, because floor would wrap a finished lap back to 0. With start 1,
  // length 6 and 3 repeats, time 4 is lap 1.5, half way through the source.
  const float progress = time >= start + length ? 1 : laps - std::floor(laps);
  return (reversed ? 1 - progress : progress) * source->length;
}

void Animation::Apply(float time, Pose& pose) const {
  // Without this reset the sways would add to what the previous frame left.
  for (const BoneChannel& target : keyed) target.In(pose) = RestValue(target.channel);
  for (const Passage& passage : passages) {
    if (time >= passage.start) passage.source->Apply(passage.SourceTime(time), pose);
  }
  for (const Curve& curve : curves) curve.target.In(pose) = curve.At(Trailing(time, length, curve.lag));
  for (const Sway& sway : sways) sway.target.In(pose) += sway.At(time);
}
