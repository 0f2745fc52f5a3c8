/*
 * Mixes the separately played layers of a clip into its finished channels. Each layer is levelled
 * and panned into a stereo pair, the echo is added, an effect is folded to one channel, and then
 * the ends are wrapped or trimmed. The final gain comes last because every step before it can
 * change the peak and the loudness.
 */
#include "score/mixdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "job.h"

namespace {

using Tracks = std::vector<Track>;

constexpr double kCeiling = 0.8;
constexpr double kInaudible = 0.001;  // of the peak
constexpr std::size_t kLoudnessWindow = kSampleRate / 5;
// 220 samples, or about 5 ms.
constexpr std::size_t kLastFade = kSampleRate / 200;

double LoudnessFor(ClipScore::Kind kind) {
  using enum ClipScore::Kind;
  // Decibels below full scale become a factor: -14 gives about 0.2, -25 about 0.056 and -32 about
  // 0.025.
  const double decibels = kind == Effect ? -14 : kind == Music ? -25 : -32;
  return std::pow(10, decibels / 20);
}

double Peak(std::span<const Track> tracks) {
  float peak = 0;
  for (const Track& track : tracks) {
    for (const float sample : track) peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

// The RMS of the loudest fifth of a second, weighted like the ear: less of the bass and more of the treble.
double Loudness(std::span<const Track> tracks) {
  constexpr double kPerHz = 2 * std::numbers::pi / kSampleRate;
  std::vector<double> energy(tracks.front().size());
  for (const Track& track : tracks) {
    double bass = 0, body = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
      // Two one-pole low-passes, at 90 and 1800 Hz. What each of them leaves over is added up, so
      // treble counts about twice, the middle about once and deep bass hardly at all.
      bass += (track[i] - bass) * 90 * kPerHz;
      body += (track[i] - body) * 1800 * kPerHz;
      const double heard = track[i] - bass + (track[i] - body);
      energy[i] += heard * heard;
    }
  }
  double sum = 0, most = 0;
  for (std::size_t i = 0; i < energy.size(); ++i) {
    // A sliding sum: the sample that leaves the window is taken off again. A sound shorter than
    // the window is still divided by the whole of it below, and so counts as quieter.
    sum += energy[i] - (i >= kLoudnessWindow ? energy[i - kLoudnessWindow] : 0);
    most = std::max(most, sum);
  }
  return std::sqrt(most / static_cast<double>(kLoudnessWindow * tracks.size()));
}

// A sharp sound reaches the ceiling before it reaches the loudness.
double GainFor(std::span<const Track> tracks, double loudness) {
  // Silence divides by zero and gives an infinite gain, which MixLayers looks for.
  return std::min(loudness / Loudness(tracks), kCeiling / Peak(tracks));
}

void Add(Track& sum, const Track& track, double gain) {
  sum.resize(std::max(sum.size(), track.size()));
  for (std::size_t i = 0; i < track.size(); ++i) sum[i] += static_cast<float>(gain * track[i]);
}

Tracks MixLayers(const Job& job, const ClipScore& clip, const Tracks& played) {
  Tracks mix(2);
  for (std::size_t i = 0; i < played.size(); ++i) {
    const Layer& layer = clip.layers[i];
    const double gain = layer.volume * GainFor({&played[i], 1}, LoudnessFor(ClipScore::Kind::Effect));
    if (!std::isfinite(gain) || gain == 0) job.Fail(layer.line, "this layer makes no sound; is its pitch too high?");
    // Keeps the power equal across the pan: -1 gives the angle 0 and the left side alone, 0 gives
    // 0.707 on both sides, and 1 the right side alone.
    const double angle = (layer.pan + 1) * std::numbers::pi / 4;
    Add(mix[0], played[i], gain * std::cos(angle));
    Add(mix[1], played[i], gain * std::sin(angle));
  }
  return mix;
}

// What rings on past the end is heard at the beginning, as it will be from the second round on.
void WrapRound(Track& track, std::size_t frames) {
  // The remainder lets a tail longer than the loop go round several times.
  for (std::size_t i = frames; i < track.size(); ++i) track[i % frames] += track[i];
  track.resize(frames);
}

void TrimEnd(Track& track) {
  // The loudest sample is not below this floor, so the loop stops before the track is empty. In a
  // silent track the floor is 0 and nothing is cut.
  const double floor = kInaudible * Peak({&track, 1});
  while (std::abs(track.back()) < floor) track.pop_back();
  const std::size_t fade = std::min(kLastFade, track.size());
  // Counts from the end: the last sample becomes 0, so the sound stops without a click.
  for (std::size_t i = 0; i < fade; ++i) track[track.size() - 1 - i] *= static_cast<float>(i) / kLastFade;
}

}  // namespace

std::vector<Track> MixDown(const Job& job, const ClipScore& clip, const Orchestra& orchestra) {
  Tracks mix = MixLayers(job, clip, orchestra.Play(clip.layers, clip.Seed()));
  if (clip.room > 0) {
    const Tracks echo = orchestra.Echo(mix, clip.room);
    // The echo is longer than the mix, and Add lengthens the mix to hold it.
    for (const int side : {0, 1}) Add(mix[side], echo[side], 0.1 + 0.5 * clip.room);
  }
  if (clip.kind == ClipScore::Kind::Effect) {
    Add(mix[0], mix[1], 1);
    mix.pop_back();
  }
  for (Track& track : mix) {
    if (clip.loopSeconds > 0) {
      WrapRound(track, std::lround(clip.loopSeconds * kSampleRate));
    } else {
      TrimEnd(track);
    }
  }
  // GainFor respects the ceiling, but a volume above 1 could lift the result over it, hence the
  // second limit.
  const double gain = std::min(clip.volume * GainFor(mix, LoudnessFor(clip.kind)), kCeiling / Peak(mix));
  for (Track& track : mix) {
    for (float& sample : track) sample *= static_cast<float>(gain);
  }
  return mix;
}
