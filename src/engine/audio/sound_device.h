#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

class SoundSource;
struct SoundClip;

// OpenAL, made to do what the sources say. Nothing is ever asked back of it.
class SoundDevice {
 public:
  // Null when it cannot be had.
  static std::unique_ptr<SoundDevice> Open();
  static std::unique_ptr<SoundDevice> OpenLoopback(int sampleRate);

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  void Follow(const std::vector<SoundSource*>& sources, float listenerVolume);
  void Render(std::span<float> samples);

 private:
  struct Voice {
    unsigned id = 0;
    std::shared_ptr<const SoundClip> clip;
    bool running = false;
  };

  static std::unique_ptr<SoundDevice> Adopt(ALCdevice* device, const int* attributes);
  SoundDevice(ALCdevice* device, ALCcontext* context);

  unsigned BufferOf(const std::shared_ptr<const SoundClip>& clip);
  Voice NewVoice(const SoundSource& source);
  void Shape(Voice& voice, const SoundSource& source) const;
  void DropUnusedBuffers();

  ALCdevice* device_;
  ALCcontext* context_;
  unsigned reverb_ = 0, reverbSlot_ = 0, filter_ = 0;
  std::map<std::uint64_t, Voice> voices_;  // by the take that each plays
  std::map<std::weak_ptr<const SoundClip>, unsigned, std::owner_less<>> buffers_;
};
