/*
 * Plays a subroom's looping ambiences and the one music source that all subrooms share. Ambience
 * sources and the music source are all made on the same music object and feed the mixer group
 * "Music". An ambience must be loaded before the other calls have any effect, since they do
 * nothing without a source. Fades run as sequences on a component that the caller gives, and a
 * flag makes volume ramps wait for one another.
 */
#include "core/state/globals.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "presentation/audio/sound_system.h"
#include "presentation/audio/sound_table.h"

namespace {

Ref<SoundSource> NewLoopOnMusicObject() {
  const Ref<SoundSource> source = Globals::musicObject->Add<SoundSource>();
  source->loop = true;
  source->output = Globals::soundSystem->audioMixer->Group("Music");
  return source;
}

Sequence FadeIn(Ref<SoundSource> source, float volume, float time) {
  co_await NextFrame();
  source->volume = 0;
  source->Play();
  co_await Globals::MusicChangeVolume(source, volume, time);
}

Sequence FadeOut(Ref<SoundSource> source, float time) {
  // The starting volume is taken when the fade is made, so from 0.8 it passes 0.4 halfway. The
  // source stops only at full progress.
  const float from = source->volume;
  return Over(time, [=](float progress) {
    source->volume = from * (1 - progress);
    if (progress >= 1) source->Stop();
  });
}

// Keeps a plain pointer to the ambience across frames, so the record must stay in place until the
// ramp has ended.
Sequence RampInTurn(SS_Enviroment* ambience, float to, float time) {
  co_await While([ambience] { return ambience->changeVolumeInProgress; });
  ambience->changeVolumeInProgress = true;
  co_await Globals::MusicChangeVolume(ambience->audioSource, to, time);
  ambience->changeVolumeInProgress = false;
}

}  // namespace

void SS_Enviroment::LoadEnviroment() {
  const std::shared_ptr<const SoundClip> clip = ResolveSoundFile(file);
  if (!clip) return;
  audioSource = NewLoopOnMusicObject();
  audioSource->SetClip(clip);
  audioSource->volume = volume;
  audioSource->pitch = pitch;
}

void SS_Enviroment::PlayEnviroment(Component& scene, float time) const {
  if (audioSource) scene.Run(FadeIn(audioSource, volume, time));
}

void SS_Enviroment::Stop(Component& scene, float time) const {
  if (audioSource) scene.Run(FadeOut(audioSource, time));
}

void SS_Enviroment::SetVolume(Component& host, float vol, float time) {
  if (!audioSource) return;
  if (time == 0) {
    audioSource->volume = vol;
  } else {
    host.Run(RampInTurn(this, vol, time));
  }
}

bool SS_Enviroment::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

bool SS_Subroom::LoadMusic() const {
  Ref<SoundSource>& music = SoundSystem::music;
  // Music that is already in the source is left alone, volume included, so it runs on between
  // subrooms that share it. Clip names lack the extension that the table's file names carry.
  if (music && music->Clip() && music->Clip()->name + ".wav" == musicfile) return true;

  const std::shared_ptr<const SoundClip> clip = ResolveSoundFile(musicfile);
  if (!clip) return false;
  if (!music) music = NewLoopOnMusicObject();
  music->SetClip(clip);
  // New music starts silent; ChangeMusicVolume can then raise it.
  music->volume = 0;
  music->ignoreListenerPause = true;
  return true;
}

Sequence SS_Subroom::ChangeMusicVolume(float time, float vol) {
  co_await While([this] { return changeMusicVolumeInProgress; });
  // Worked out after the wait, so the comparison below sees the volume that the earlier ramp left.
  // The early return comes before the flag is set, so it can't block later changes.
  const float target = vol == SoundSystem::kOwnVolume ? musicVolume : vol;
  if (!SoundSystem::music || SoundSystem::music->volume == target) co_return;
  changeMusicVolumeInProgress = true;
  co_await Globals::MusicChangeVolume(SoundSystem::music, target, time);
  changeMusicVolumeInProgress = false;
}
