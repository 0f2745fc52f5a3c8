#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name_map.h"
#include "engine/world/component.h"
#include "engine/world/delegate.h"
#include "presentation/audio/sound_design_mode.h"
#include "presentation/audio/sound_table.h"

class Mixer;

// A level's sound, made from its table when the first animated object registers. Until then, and in a level without a
// table, every request does nothing. Times are game seconds.
class SoundSystem : public Component {
 public:
  struct ManualOptions {
    float volume = 1;
    bool ignoreProbability = false;  // exactly one of its clips, any of them
  };

  // For ChangeMusicVolume: the volume that the table gives the subroom.
  static constexpr float kOwnVolume = -1;

  static inline Ref<Object> manualsObject;
  // On the music object, so they last from level to level. `music2` is for a chapter to fill.
  static inline Ref<SoundSource> music;
  static inline Ref<SoundSource> music2;
  // The message about a missing table or file or an unknown manual sound: something is silent by mistake.
  static inline Delegate<void(std::string_view)> onMissingSound;

  SoundDesignMode soundDesignMode;
  std::optional<SoundsXML> soundsXML;
  DefaultSoundsXML defaultSoundsXML;
  Mixer* audioMixer = nullptr;

  // Binds the object to its entry in the table and loads its clips. The entries last as long as the sound system.
  NameMap<SS_Animation*> GetAnimationsDictionary(Ref<AnimationsFramework> af);
  bool IsSoundsLoaded() const { return loadReferenceCounter == 0; }

  // Manual sounds. Without `atPoint` one sounds where the listener is; with it, it goes along with that object.

  void PlayManual(std::string_view name, Ref<Object> atPoint = nullptr) { PlayManual(name, atPoint, {}); }
  void PlayManual(std::string_view name, Ref<Object> atPoint, ManualOptions options);
  // Stops only the clips with "stop_on_anim_stop".
  void StopManual(std::string_view name);
  bool IsPlayingManual(std::string_view name);
  void SetManualAtPoint(std::string_view name, Ref<Object> atPoint);
  void SetManualVolume(std::string_view name, float vol);

  // Ambiences

  // Fades in those of the active subroom, from their beginning, and fades out all others.
  void PlayEnviroments(float time);
  void StopEnviroments(float time);
  void ChangeEnviromentVolume(std::string_view subroomName, float vol, float time);
  bool IsEnviromentsPlaying() const;

  // Music. Playing and stopping wait a frame, and then for the loads.

  void PlayMusic();
  // A subroom whose entry names music of its own puts it in the music source, stopped; one that names none keeps
  // what plays. The level starts with the first music that its table names.
  void TakeMusicOf(std::string_view subroomName);
  void StopMusic();
  void ChangeMusicVolume(std::string_view subroomName, float time, float vol = kOwnVolume);

  // The listener

  // Eases the master volume factor.
  void ChangeAudioListenerVolume(float time, float vol);
  // After the player's volume setting has changed.
  void UpdateVolume();
  void SetAudioListenerToFollowGlimkin();

  // Lists the message and raises onMissingSound.
  static void ReportMissing(const std::string& message);

  void AnimationStartEvent(Ref<AnimationsFramework> af, std::string_view animation, bool loop) {
    soundDesignMode.AnimationStartEvent(af, animation, loop);
  }
  void ClipStartEvent(Ref<Object> sounding, Ref<SoundSource> source) {
    soundDesignMode.ClipStartEvent(sounding, source);
  }

  void OnCreate() override;
  void OnStart() override;

 private:
  friend struct SS_Clip;

  void Load();
  void LoadAllClips();
  SS_Manual* FindManual(std::string_view name);
  Component& AmbienceHost();
  Sequence LoadClip(SS_Clip* clip);
  Sequence UntilLoaded() const;
  Sequence StartMusicWhenLoaded();
  Sequence StopMusicWhenLoaded();

  static inline std::vector<Ref<SoundSource>> ambienceSources_;

  bool newMusicLoaded = false;
  bool stop = false;
  int loadReferenceCounter = 0;
};
