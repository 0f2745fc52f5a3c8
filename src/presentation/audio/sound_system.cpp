/*
 * Loads a level's sound table and plays what it names: clips of animations, manual sounds,
 * ambiences and music. The first call of GetAnimationsDictionary sets off Load, which clears out
 * old sources and fills the table; each object is then bound to its entry. LoadClip counts the
 * loads that are under way, and the music sequences wait for that count to reach zero. PlayMusic
 * and StopMusic talk to a waiting start through the `stop` flag. Without a table the requests find
 * nothing to act on.
 */
#include "presentation/audio/sound_system.h"

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_source.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "presentation/lights/light_manager.h"

namespace {

// Hosts the play sequences of manual sounds.
class ManualBehaviour : public Component {};

// SetParent keeps the local place, so without the reset the child would carry its old offset over
// to the new parent.
void HangOn(Ref<Object> child, Ref<Object> parent) {
  child->SetParent(parent, Object::Keep::LocalPlace);
  child->SetLocalPosition({});
}

// A second object of one name gets the first clip of each of the entry's animations, paired by position.
SS_Object CopyForNamesake(const SS_Object& first, Ref<AnimationsFramework> af) {
  SS_Object copy = SS_Object::Outline(af);
  // The shorter list sets the limit, since the two objects need not have equally many animations.
  for (std::size_t k = 0; k < std::min(copy.ss_animations.size(), first.ss_animations.size()); ++k) {
    if (first.ss_animations[k].ss_clips.empty()) continue;
    SS_Clip& clip = copy.ss_animations[k].ss_clips.front() = first.ss_animations[k].ss_clips.front();
    // The copy must not share the first object's source, nor count as loading because the first
    // one's clip was.
    clip.audioSource = nullptr;
    clip.loading = false;
  }
  return copy;
}

// Gives the entry already bound to this object, if the name still fits, and otherwise goes by
// name. Of two objects named "Gear" the first takes the table's entry and the second gets a copy
// at the end. The entries are a deque, so adding one leaves pointers to the others valid; the
// dictionaries handed out earlier hold such pointers. Null means that the table does not name the
// object.
SS_Object* BindEntry(SS_Subroom& subroom, Ref<AnimationsFramework> af) {
  std::deque<SS_Object>& entries = subroom.ss_objects;
  if (const auto own = std::ranges::find(entries, af->object, &SS_Object::gameObject); own != entries.end()) {
    if (own->name == af->object->name) return &*own;
  }
  const auto first = std::ranges::find(entries, af->object->name, &SS_Object::name);
  if (first == entries.end()) return nullptr;
  if (first->gameObject) return &entries.emplace_back(CopyForNamesake(*first, af));
  first->gameObject = af->object;
  return &*first;
}

// Follows a quarter of a sine wave, fast at first and slow at the end: from 1 to 0 in 2 seconds,
// the volume is about 0.29 after 1 second. The last line sets the exact target, and with a time of
// 0 it is all that runs.
Sequence EaseMasterVolume(float time, float vol) {
  const float start = Globals::_audioVolume;
  for (float elapsed = 0; elapsed < time;) {
    Globals::SetAudioVolume(Lerp(start, vol, std::sin(elapsed / time * kPi / 2)));
    // Also behind the menu, or a level that is left from there would wait for silence for ever.
    elapsed += FadeManager::FrameTime();
    co_await NextFrame();
  }
  Globals::SetAudioVolume(vol);
}

}  // namespace

REGISTER(ManualBehaviour, Component);

void SoundSystem::OnCreate() {
  UpdateVolume();
  manualsObject = World::Create("ManualSounds");
  manualsObject->Add<ManualBehaviour>();
  audioMixer = &Mixer::Load("MasterMixer");
}

void SoundSystem::OnStart() {
  if (Globals::glimkin) SetAudioListenerToFollowGlimkin();
}

void SoundSystem::ReportMissing(const std::string& message) {
  SDM_InformationsText::AddInformation(message);
  onMissingSound(message);
}

// The map points into the table, so it is good only as long as soundsXML keeps this table. It is
// empty if there is no table, subroom or entry for the object.
NameMap<SS_Animation*> SoundSystem::GetAnimationsDictionary(Ref<AnimationsFramework> af) {
  if (!soundsXML) Load();
  SS_Subroom* subroom = soundsXML ? soundsXML->FindSubroomOf(af->object) : nullptr;
  SS_Object* entry = subroom ? BindEntry(*subroom, af) : nullptr;
  if (!entry) return {};

  NameMap<SS_Animation*> animations;
  for (SS_Animation& animation : entry->ss_animations) {
    for (SS_Clip& clip : animation.ss_clips) clip.Load(af->object);
    animations.Set(animation.name, &animation);
  }
  return animations;
}

void SoundSystem::Load() {
  // Sources tagged "Music" are spared, so music can play on from level to level. World::All sees
  // active objects only; the static list below also reaches ambience sources on inactive ones.
  for (const Ref<SoundSource>& source : World::All<SoundSource>()) {
    if (source->object->tag != "Music") source->DestroyNow();
  }
  for (const Ref<SoundSource>& source : std::exchange(ambienceSources_, {})) {
    if (source) source->DestroyNow();
  }
  soundsXML = SoundsXML::LoadXML(Levels::Name());
  if (soundsXML) LoadAllClips();
}

// The clips of animations are left until their object registers: one that never does must not hold the screen black.
void SoundSystem::LoadAllClips() {
  for (SS_Subroom& subroom : soundsXML->subroomsHierarchy) {
    // Once one subroom has loaded its music, the flag keeps LoadMusic from being called for the
    // rest, which would replace it.
    if (!newMusicLoaded && subroom.LoadMusic()) newMusicLoaded = true;
    for (SS_Enviroment& ambience : subroom.ss_eviroments) {
      ambience.LoadEnviroment();
      ambienceSources_.push_back(ambience.audioSource);
    }
  }
  for (SS_Manual& manual : soundsXML->manualsHierarchy) manual.Load();
}

// Raises the count that IsSoundsLoaded looks at for about a frame. The clip must stay at its
// address over the wait; its parent may go meanwhile and is tested afterwards.
Sequence SoundSystem::LoadClip(SS_Clip* clip) {
  ++loadReferenceCounter;
  clip->loading = true;
  co_await NextFrame();
  // Released first, so that a clip which cannot be read holds nothing up.
  clip->loading = false;
  --loadReferenceCounter;
  if (clip->parent) clip->CreateSource();
}

// The first frame lets loads that are asked for in the same frame be counted; otherwise a count
// still at zero would end the wait too early.
Sequence SoundSystem::UntilLoaded() const {
  co_await NextFrame();
  co_await Until([this] { return IsSoundsLoaded(); });
}

SS_Manual* SoundSystem::FindManual(std::string_view name) { return soundsXML ? soundsXML->FindManual(name) : nullptr; }

void SoundSystem::PlayManual(std::string_view name, Ref<Object> atPoint, ManualOptions options) {
  if (FadeManager::blockFadeManager) return;
  SS_Manual* manual = FindManual(name);
  if (!manual) return ReportMissing(fmt::format("PlayManual: Manual sound doesn't exist: '{}'", name));

  // Comes before Play, so that the holder exists and is in place when the sound starts.
  SetManualAtPoint(name, atPoint);
  const Ref<Object> place = atPoint ? atPoint : Globals::musicObject;
  SDM_InformationsText::AddInformation(fmt::format("Manual Played: '{}' at {}", name, place->name));
  manual->Play(options.volume, options.ignoreProbability);
}

void SoundSystem::StopManual(std::string_view name) {
  if (const SS_Manual* manual = FindManual(name)) return manual->Stop();
  ReportMissing(fmt::format("StopManual: Manual sound doesn't exist: '{}'", name));
}

bool SoundSystem::IsPlayingManual(std::string_view name) {
  const SS_Manual* manual = FindManual(name);
  return manual && manual->IsPlaying();
}

void SoundSystem::SetManualAtPoint(std::string_view name, Ref<Object> atPoint) {
  SS_Manual* manual = FindManual(name);
  if (!manual) return;
  // Its holder may have gone with the object that it last hung on.
  manual->Load();
  if (atPoint) {
    HangOn(manual->parent, atPoint);
  } else {
    // The position is copied once. The holder is not hung on the listener and does not follow it.
    manual->parent->SetPosition(Globals::musicObject->Position());
  }
}

void SoundSystem::SetManualVolume(std::string_view name, float vol) {
  if (const SS_Manual* manual = FindManual(name)) manual->SetVolume(vol);
}

// The component handed to the ambiences for their fades: the current scene while its object is
// active, or else the sound system itself.
Component& SoundSystem::AmbienceHost() {
  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  if (scene && scene->object->IsActive()) return *scene;
  return *this;
}

void SoundSystem::PlayEnviroments(float time) {
  if (!soundsXML) return;
  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  for (const SS_Subroom& subroom : soundsXML->subroomsHierarchy) {
    for (const SS_Enviroment& ambience : subroom.ss_eviroments) {
      // Without a current scene every ambience takes the other branch and is stopped.
      if (scene && subroom.name == scene->object->name) {
        ambience.PlayEnviroment(AmbienceHost(), time);
      } else {
        ambience.Stop(AmbienceHost(), time);
      }
    }
  }
}

void SoundSystem::StopEnviroments(float time) {
  if (!soundsXML) return;
  for (const SS_Subroom& subroom : soundsXML->subroomsHierarchy) {
    for (const SS_Enviroment& ambience : subroom.ss_eviroments) ambience.Stop(AmbienceHost(), time);
  }
}

void SoundSystem::ChangeEnviromentVolume(std::string_view subroomName, float vol, float time) {
  if (!soundsXML) return;
  for (SS_Subroom& subroom : soundsXML->subroomsHierarchy) {
    if (subroom.name != subroomName) continue;
    for (SS_Enviroment& ambience : subroom.ss_eviroments) ambience.SetVolume(*this, vol, time);
  }
}

bool SoundSystem::IsEnviromentsPlaying() const {
  return soundsXML && std::ranges::any_of(soundsXML->subroomsHierarchy, [](const SS_Subroom& subroom) {
           return std::ranges::any_of(subroom.ss_eviroments, &SS_Enviroment::IsPlaying);
         });
}

void SoundSystem::PlayMusic() {
  stop = false;
  Run(StartMusicWhenLoaded());
}

// If no new music was loaded, what an earlier level left playing is stopped. Otherwise Play is
// repeated each frame until the source really plays or StopMusic has set `stop`, which the loop
// clears as it reads it.
Sequence SoundSystem::StartMusicWhenLoaded() {
  co_await UntilLoaded();
  if (!music) co_return;
  if (!newMusicLoaded) co_return music->Stop();
  while (music && !music->IsPlaying() && !std::exchange(stop, false)) {
    music->Play();
    if (!music->IsPlaying()) co_await NextFrame();
  }
}

void SoundSystem::TakeMusicOf(std::string_view subroomName) {
  const SS_Subroom* subroom = soundsXML ? soundsXML->FindSubroom(subroomName) : nullptr;
  if (subroom && subroom->musicfile != kNoSoundFile && subroom->LoadMusic()) newMusicLoaded = true;
}

void SoundSystem::StopMusic() {
  // Set at once and not after the wait, so that a start which is still trying gives up.
  stop = true;
  Run(StopMusicWhenLoaded());
}

Sequence SoundSystem::StopMusicWhenLoaded() {
  co_await UntilLoaded();
  if (music) music->Stop();
}

void SoundSystem::ChangeMusicVolume(std::string_view subroomName, float time, float vol) {
  if (SS_Subroom* subroom = soundsXML ? soundsXML->FindSubroom(subroomName) : nullptr) {
    Run(subroom->ChangeMusicVolume(time, vol));
  }
}

void SoundSystem::ChangeAudioListenerVolume(float time, float vol) { Run(EaseMasterVolume(time, vol)); }

void SoundSystem::UpdateVolume() { Audio::listenerVolume = Globals::AudioVolume(); }

// Globals::glimkin must be set; OnStart tests it first. If there is a light manager, the music
// object hangs on the light's object, which is switched on because it would otherwise make what
// hangs below it inactive too.
void SoundSystem::SetAudioListenerToFollowGlimkin() {
  Ref<Object> followed = Globals::glimkin->object;
  if (const Ref<LightManager> light = Globals::glimkin->lightManager) {
    followed = light->object;
    followed->SetActive(true);
  }
  HangOn(Globals::musicObject, followed);
}

DESCRIBE(SoundSystem, Component) {
  type.Shown("music", [](SoundSystem&) { return Self::music; });
  type.Shown("soundsLoaded", &Self::IsSoundsLoaded);
  type.Shown("enviromentsPlaying", &Self::IsEnviromentsPlaying);
}
