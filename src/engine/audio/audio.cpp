/*
 * Moves the sound on by one frame and owns the device that makes it heard. Sources and mixers
 * advance whether or not a device is open. Opening either kind of device closes the one before,
 * and Render needs an open one.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/sound_source.h"
#include "engine/world/describe.h"
#include "engine/world/live_set.h"
#include "engine/world/object.h"
#include "engine/world/time.h"

namespace {

// Never destroyed by itself: the library may have shut down before static destructors run.
SoundDevice* device = nullptr;

}  // namespace

void Audio::Advance() {
  const std::vector<SoundSource*>& sources = LiveSet<SoundSource>::All();
  if (device) device->Follow(sources, listenerVolume);
  // The same sixtieth of a second by which Now() counts frames. A pause stops the frame count
  // below, but sources and mixers are still advanced.
  for (SoundSource* source : sources) source->Advance(1.0 / 60);
  Mixer::AdvanceAll(Time::kFrame);
  if (!paused) ++frames_;
}

bool Audio::OpenDevice() {
  CloseDevice();
  device = SoundDevice::Open().release();
  return device != nullptr;
}

bool Audio::OpenLoopback() {
  CloseDevice();
  device = SoundDevice::OpenLoopback(kLoopbackRate).release();
  return device != nullptr;
}

void Audio::Render(std::span<float> samples) { device->Render(samples); }

// The pointer is cleared as it is handed to delete, so closing twice does nothing the second time.
void Audio::CloseDevice() { delete std::exchange(device, nullptr); }

Vec3 SoundListener::Position() {
  const std::vector<SoundListener*>& listeners = LiveSet<SoundListener>::All();
  return listeners.empty() ? Vec3{} : listeners.back()->object->Position();
}

void SoundListener::OnEnable() { LiveSet<SoundListener>::Join(this); }

void SoundListener::OnDisable() { LiveSet<SoundListener>::Leave(this); }

DESCRIBE(SoundListener, Component) { type.DontStore(); }
