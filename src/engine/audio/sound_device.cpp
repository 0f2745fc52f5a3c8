/*
 * Makes OpenAL voices match the game's sound sources each time Follow is called. A source that has
 * begun is paired with a voice by its take number: a known take keeps its voice, a new take gets a
 * fresh one at the source's playhead, and voices whose take is gone are deleted. Shape then passes
 * on volume, pitch, direction, filters and pausing. Sample buffers are shared by clip and go once
 * the clip has expired.
 */
#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/world/object.h"

namespace {

// The listener stands in the picture, but the player sits in front of it: sounds are panned as heard from there.
constexpr float kSeatDistance = 14;

// Only the sideways offset counts, scaled by the blend. A fully blended source 14 units to the
// right gives (14, 0, -14), which is 45 degrees right; a blend of 0 is straight ahead. The fixed
// depth keeps the vector from being zero, which could not be normalized.
Vec3 DirectionOf(const SoundSource& source) {
  const float across = source.object->Position().x - SoundListener::Position().x;
  return glm::normalize(Vec3(across * Clamp01(source.spatialBlend), 0, -kSeatDistance));
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open() { return Adopt(alcOpenDevice(nullptr), nullptr); }

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback(int sampleRate) {
  const int attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  return Adopt(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}

// Takes over the device: it is closed here if no context can be made, and otherwise by the
// destructor.
std::unique_ptr<SoundDevice> SoundDevice::Adopt(ALCdevice* device, const int* attributes) {
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));
}

SoundDevice::SoundDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  alcMakeContextCurrent(context_);
  // The gain already includes RollOff, so OpenAL's own fading with distance is turned off.
  alDistanceModel(AL_NONE);

  alGenEffects(1, &reverb_);
  alEffecti(reverb_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  alEffectf(reverb_, AL_REVERB_DECAY_TIME, 2.4f);
  alEffectf(reverb_, AL_REVERB_GAIN, 0.5f);
  alEffectf(reverb_, AL_REVERB_GAINHF, 0.5f);
  alGenAuxiliaryEffectSlots(1, &reverbSlot_);
  alAuxiliaryEffectSloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverb_));

  // A voice copies the values of a filter, so one serves them all.
  alGenFilters(1, &filter_);
  alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
}

SoundDevice::~SoundDevice() {
  // Voices go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
  // All of these calls need the context, so it is released last, just before its device.
  for (const auto& [take, voice] : voices_) alDeleteSources(1, &voice.id);
  for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alDeleteFilters(1, &filter_);
  alDeleteAuxiliaryEffectSlots(1, &reverbSlot_);
  alDeleteEffects(1, &reverb_);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void SoundDevice::Follow(const std::vector<SoundSource*>& sources, float listenerVolume) {
  alListenerf(AL_GAIN, Clamp01(listenerVolume));
  // Every voice counts as ended until a source claims it below; what is left over belongs to no
  // source.
  std::map<std::uint64_t, Voice> ended = std::exchange(voices_, {});
  for (const SoundSource* source : sources) {
    if (!source->HasBegun()) continue;
    // Extracting takes the voice out of `ended`, which saves it from the deletion below. After a
    // seek the take is new, so nothing is found and the old voice is deleted.
    const auto present = ended.extract(source->take_);
    Shape(voices_[source->take_] = present ? present.mapped() : NewVoice(*source), *source);
  }
  for (const auto& [take, voice] : ended) alDeleteSources(1, &voice.id);
  // This has to follow the deletion of the voices, which frees their buffers. `ended` still holds
  // its clips here, so a buffer that only an ended voice kept alive is dropped on the next call.
  DropUnusedBuffers();
}

void SoundDevice::Render(std::span<float> samples) {
  // OpenAL counts in frames, and a stereo frame is two floats: a span of 960 floats asks for 480
  // frames.
  alcRenderSamplesSOFT(device_, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

unsigned SoundDevice::BufferOf(const std::shared_ptr<const SoundClip>& clip) {
  // The lookup adds a zero for a clip not seen before, and zero means that no buffer has been
  // made. A clip whose samples cannot be read gets an empty buffer and is not read again while
  // that entry lasts.
  unsigned& buffer = buffers_[clip];
  if (buffer == 0) {
    const std::vector<std::int16_t> samples = clip->ReadSamples();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(std::span(samples).size_bytes()), clip->sampleRate);
  }
  return buffer;
}

SoundDevice::Voice SoundDevice::NewVoice(const SoundSource& source) {
  // The voice shares ownership of the clip, so the clip cannot expire and lose its buffer while
  // the voice exists.
  Voice voice{.clip = source.Clip()};
  alGenSources(1, &voice.id);
  alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(BufferOf(voice.clip)));
  alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(voice.id, AL_SEC_OFFSET, static_cast<float>(source.Playhead()));
  return voice;
}

void SoundDevice::Shape(Voice& voice, const SoundSource& source) const {
  const MixerGroup::Settings group = source.output ? source.output->settings : MixerGroup::Settings{};
  const Vec3 direction = DirectionOf(source);
  alSourcef(voice.id, AL_GAIN, Clamp01(source.volume) * source.RollOff() * group.volume);
  // A negative pitch counts as zero, just as Advance treats it, so the voice and the playhead
  // stand still together.
  alSourcef(voice.id, AL_PITCH, std::max(0.f, source.pitch));
  alSourcei(voice.id, AL_LOOPING, source.loop);
  alSource3f(voice.id, AL_POSITION, direction.x, direction.y, direction.z);

  const auto filter = static_cast<ALint>(filter_);
  alFilterf(filter_, AL_LOWPASS_GAINHF, group.treble);
  alFilterf(filter_, AL_LOWPASS_GAIN, 1);
  alSourcei(voice.id, AL_DIRECT_FILTER, filter);
  // The one filter now gets the reverb share as its gain. This must come after the direct path has
  // taken its copy, or the reverb setting would also change the dry sound.
  alFilterf(filter_, AL_LOWPASS_GAIN, group.reverb);
  const auto slot = static_cast<ALint>(group.reverb > 0 ? reverbSlot_ : AL_EFFECTSLOT_NULL);
  alSource3i(voice.id, AL_AUXILIARY_SEND_FILTER, slot, 0, filter);

  // Acts on a change only, since playing a source that already plays would start it over. A new
  // voice is not running yet, so this is also where it first starts, unless it is held.
  if (voice.running == !source.IsHeld()) return;
  voice.running = !source.IsHeld();
  (voice.running ? alSourcePlay : alSourcePause)(voice.id);
}

void SoundDevice::DropUnusedBuffers() {
  std::erase_if(buffers_, [](const auto& entry) {
    if (entry.first.expired()) alDeleteBuffers(1, &entry.second);
    return entry.first.expired();
  });
}
