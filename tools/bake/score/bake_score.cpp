/*
 * Bakes the clips of a score into WAV files, several at once. A fingerprint of the clip is worked
 * out first and compared with the end of the file from an earlier bake, and Csound is run for the
 * clip only when they differ.
 */
#include "score/bake_score.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/wave_header.h"
#include "job.h"
#include "score/mixdown.h"

namespace {

// Copies the bytes as they lie in memory, so the type must be trivially copyable, and padding
// would make a hash of it unreliable. Note consists of doubles alone and has none.
template <class Plain>
void Append(std::string& bytes, const Plain& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Stands for all that a clip is made from. It is kept after the samples, where no player looks.
std::string Fingerprint(const ClipScore& clip, const Orchestra& orchestra) {
  std::string all = fmt::format("{} {} {} {} {} {}", SCORE_CODE_HASH, clip.Seed(), static_cast<int>(clip.kind),
                                clip.loopSeconds, clip.room, clip.volume);
  all += orchestra.Preamble();
  for (const Layer& layer : clip.layers) {
    all += fmt::format("{} {} {}", layer.volume, layer.pan, layer.instrument->code);
    for (const Note& note : layer.notes) Append(all, note);
  }
  return fmt::format("{:016x}", HashOf(all));
}

std::string WaveFile(const std::vector<Track>& channels) {
  const std::size_t frames = channels.front().size();
  std::string bytes;
  Append(bytes, WaveHeader::For(channels.size(), kSampleRate, frames));
  for (std::size_t i = 0; i < frames; ++i) {
    // Samples of one frame lie side by side. MixDown keeps them within 0.8, which becomes about
    // 26214 and fits 16 bits.
    for (const Track& channel : channels) Append(bytes, static_cast<std::int16_t>(std::lround(channel[i] * 32767)));
  }
  return bytes;
}

void BakeClip(Job& job, const ClipScore& clip, const Orchestra& orchestra) try {
  const std::string path = fmt::format("{}/{}.wav", job.Stem(), clip.name);
  const std::string fingerprint = Fingerprint(clip, orchestra);
  if (!job.KeepIfEndsWith(path, fingerprint)) job.Write(path, WaveFile(MixDown(job, clip, orchestra)) + fingerprint);
} catch (const BakeError&) {
  throw;
} catch (const std::runtime_error& error) {
  job.Fail(clip.line, error.what());
}

}  // namespace

void BakeScore(Job& job) {
  const Orchestra orchestra(job);
  const std::vector<ClipScore> clips = ReadScore(job, orchestra);
  ParallelFor(clips.size(), [&](std::size_t index) { BakeClip(job, clips[index], orchestra); });
}
