#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/world/ref.h"
#include "engine/world/sequence.h"

class AnimationsFramework;
class Component;
class Object;
class SoundSource;
struct SoundClip;

// The records of a level's sound table; docs/assets.md has the format.

// The file name that stands for no file.
inline constexpr std::string_view kNoSoundFile = "path";

// The clip that a table means by "creak.wav": the level's own, or else the common one. Null for no file, and for a
// missing one, which is reported.
std::shared_ptr<const SoundClip> ResolveSoundFile(std::string_view file);

struct SS_Clip {
  std::string file{kNoSoundFile};
  // Pairs of least and most.
  Vec2 volume{1, 1};
  Vec2 pitch{1, 1};
  Vec2 distance{2, 20};
  float delay = 0;
  float seek = 0;
  float length = 0;
  bool loop = false;
  bool startOnLoop = false;
  bool stopOnStop = false;
  float spatialBlend = 1;
  float probability = 1;
  std::string helper;
  bool reverb = false;

  Ref<SoundSource> audioSource;
  Ref<Object> parent;
  bool loading = false;

  // Gives it a source below `owner`, a frame from now, unless it has one there.
  void Load(Ref<Object> owner);
  void CreateSource();
  // `af` is empty for a manual sound. A clip that is still loading plays when it is ready.
  void Play(Ref<AnimationsFramework> af, bool fromloop, float callerVolume = 1);
  // Only a clip with `stopOnStop` obeys.
  void Stop() const;
  bool IsPlaying() const;
  void SetVolume(float callerVolume) const;
};

struct SS_Animation {
  std::string name;
  std::vector<SS_Clip> ss_clips;
  int trackIndex = -1;  // where it last started

  void Play(Ref<AnimationsFramework> af, bool fromloop, int track);
  void Stop() const;
};

struct SS_Object {
  std::string name;
  std::vector<SS_Animation> ss_animations;
  Ref<Object> gameObject;

  // An entry for the wrapper's object: every animation of its skeleton, in order, each with one silent clip.
  static SS_Object Outline(Ref<AnimationsFramework> af);
};

struct SS_Manual {
  std::string name;
  std::vector<SS_Clip> ss_clips;
  Ref<Object> parent;

  // Makes the holder, if there is none, and loads the clips below it.
  void Load();
  // With `ignoreProbability` exactly one clip plays, any of them.
  void Play(float volume, bool ignoreProbability);
  void Stop() const;
  bool IsPlaying() const;
  void SetVolume(float volume) const;
};

struct SS_Enviroment {
  std::string file{kNoSoundFile};
  float volume = 1;
  float pitch = 1;

  Ref<SoundSource> audioSource;
  bool changeVolumeInProgress = false;

  void LoadEnviroment();
  // The fades are hosted by `scene`.
  void PlayEnviroment(Component& scene, float time) const;
  void Stop(Component& scene, float time) const;
  void SetVolume(Component& host, float vol, float time);
  bool IsPlaying() const;
};

struct SS_Subroom {
  std::string name;
  std::string musicfile{kNoSoundFile};
  float musicVolume = 1;
  std::vector<SS_Enviroment> ss_eviroments;
  std::deque<SS_Object> ss_objects;
  bool changeMusicVolumeInProgress = false;

  // Tells whether its music is now in the music source.
  bool LoadMusic() const;
  Sequence ChangeMusicVolume(float time, float vol);
};

struct SoundsXML {
  std::vector<SS_Subroom> subroomsHierarchy;
  std::vector<SS_Manual> manualsHierarchy;

  // The table "Sounds/<path>"; nothing when there is none. One that is not well formed is logged and reads as empty.
  static std::optional<SoundsXML> LoadXML(std::string_view path);
  // Throws a DataError for text that does not fit the records; a bad clip or object is only logged and left silent.
  static SoundsXML Parse(const std::string& text, std::string_view fileName);
  // Takes over whatever `common` has and this table lacks.
  void Inherit(const SoundsXML& common);

  // The first of that name, or null.
  SS_Subroom* FindSubroom(std::string_view name);
  SS_Manual* FindManual(std::string_view name);
  // The entry of the nearest subroom above the object. The protagonist and the dog belong to the main one.
  SS_Subroom* FindSubroomOf(Ref<Object> object);
};
