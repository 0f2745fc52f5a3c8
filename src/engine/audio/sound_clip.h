#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"

// A baked sound. Loading reads only how long it is; the samples stay on disk until a device wants them.
struct SoundClip : Asset {
  std::string name;  // the last part of its path, as it was asked for
  std::string file;
  int channels = 1;
  int sampleRate = 0;
  int frames = 0;

  // `path` has no extension: "Sounds/Common/Item_pick". Find gives null where Load throws for a clip that is not there.
  static std::shared_ptr<const SoundClip> Load(std::string_view path);
  static std::shared_ptr<const SoundClip> Find(std::string_view path);

  double Length() const { return static_cast<double>(frames) / sampleRate; }
  // Interleaved; none when the file has gone.
  std::vector<std::int16_t> ReadSamples() const;
};
