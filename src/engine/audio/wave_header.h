/*
 * Lays out the first 44 bytes of a baked sound so that they can be read straight into memory. For
 * derives every size from the channels, rate and frame count, and IsSound accepts only a header
 * equal to what For would build.
 */
#pragma once

#include <array>
#include <cstdint>

// How a baked clip begins: the plainest kind of WAV file, with 16-bit samples straight after this.
struct WaveHeader {
  using Tag = std::array<char, 4>;

  Tag riff{'R', 'I', 'F', 'F'};
  std::uint32_t riffSize = 0;
  Tag wave{'W', 'A', 'V', 'E'};
  Tag format{'f', 'm', 't', ' '};
  std::uint32_t formatSize = 16;
  std::uint16_t encoding = 1;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t frameSize = 0;
  std::uint16_t sampleBits = 16;
  Tag data{'d', 'a', 't', 'a'};
  std::uint32_t dataSize = 0;

  static WaveHeader For(std::uint16_t channels, std::uint32_t sampleRate, std::uint32_t frames) {
    const auto frameSize = static_cast<std::uint16_t>(2 * channels);
    // The 36 is the header without its first 8 bytes. For 2 channels and 100 frames, a frame is 4
    // bytes, the data 400 and `riffSize` 436.
    return {.riffSize = 36 + frames * frameSize,
            .channels = channels,
            .sampleRate = sampleRate,
            .byteRate = sampleRate * frameSize,
            .frameSize = frameSize,
            .dataSize = frames * frameSize};
  }

  bool IsSound() const {
    // The channel check comes first because the count divides below. Data that ends in the middle
    // of a frame fails the comparison, as the division rounds down.
    return (channels == 1 || channels == 2) && sampleRate > 0 && dataSize > 0 &&
           *this == For(channels, sampleRate, dataSize / (2 * channels));
  }
  bool operator==(const WaveHeader&) const = default;
};
static_assert(sizeof(WaveHeader) == 44);
