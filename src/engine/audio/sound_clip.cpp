/*
 * Turns baked WAV files into shared clip records. A load reads the header alone and works out the
 * length from it; the samples are read from the same file anew on each ReadSamples call. Clips are
 * shared by file through a table of weak pointers, so the table itself keeps none of them in
 * memory.
 */
#include "engine/audio/sound_clip.h"

#include <bit>
#include <fstream>
#include <map>

#include "engine/assets/data_node.h"
#include "engine/audio/wave_header.h"

static_assert(std::endian::native == std::endian::little, "clips are read as they lie on disk");

namespace {

std::shared_ptr<const SoundClip> ReadClip(std::string_view path, const std::string& file) {
  WaveHeader header;
  std::ifstream stream(file, std::ios::binary);
  if (!stream.read(reinterpret_cast<char*>(&header), sizeof header) || !header.IsSound()) {
    throw DataError(fmt::format("{}: expected a baked clip", file));
  }
  const auto clip = std::make_shared<SoundClip>();
  clip->path = path;
  clip->name = path.substr(path.rfind('/') + 1);
  clip->file = file;
  clip->channels = header.channels;
  clip->sampleRate = static_cast<int>(header.sampleRate);
  // A frame holds one sample for each channel: 88200 bytes at 4 bytes a frame make 22050 frames.
  // IsSound has already ruled out a frame size of zero.
  clip->frames = static_cast<int>(header.dataSize / header.frameSize);
  return clip;
}

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::Load(std::string_view path) {
  static std::map<std::string, std::weak_ptr<const SoundClip>> loaded;
  const std::string file = Resources::FileOf(fmt::format("{}.wav", path));
  std::shared_ptr<const SoundClip> clip = loaded[file].lock();
  // An expired entry is filled again in place. If ReadClip throws, the entry stays empty and the
  // next call tries the file again.
  if (!clip) loaded[file] = clip = ReadClip(path, file);
  return clip;
}

std::shared_ptr<const SoundClip> SoundClip::Find(std::string_view path) {
  return Resources::Resolve(fmt::format("{}.wav", path)) ? Load(path) : nullptr;
}

std::vector<std::int16_t> SoundClip::ReadSamples() const {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  std::ifstream stream(file, std::ios::binary);
  stream.seekg(sizeof(WaveHeader));
  stream.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(std::span(samples).size_bytes()));
  // A short read also sets the fail bit, so a file cut off early gives no samples rather than a
  // tail of zeros.
  if (!stream) samples.clear();
  return samples;
}
