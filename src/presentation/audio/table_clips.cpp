/*
 * Finds sound files, gives clips their sources in the world and plays them for animations and
 * manual sounds. Load remembers the owner and has the sound system run the loading; CreateSource
 * builds the source below that owner. Play starts a sequence that waits for loading to end and
 * then sets volume, pitch and timing afresh. Animations and manuals choose among their clips
 * through the same probability draw, and each clip keeps a single source that its later plays use
 * again.
 */
#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/base/random.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/world/levels.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/audio/sound_table.h"
#include "presentation/audio/stop_rotating_object.h"

namespace {

constexpr std::size_t kExtensionLength = 4;

float Draw(Vec2 range) { return Random::Range(range.x, range.y); }

// One holder named "Sounds" is made per owner and found again by that name. For the protagonist it
// hangs on his head helper instead of his own object.
Ref<Object> SoundsHolderOf(Ref<Object> owner) {
  if (Globals::glimkin && owner == Globals::glimkin->object) owner = Globals::glimkin->GetHeadHelper();
  if (const Ref<Object> holder = owner->FindChild("Sounds")) return holder;
  const Ref<Object> holder = World::Create("Sounds", owner);
  holder->Add<StopRotatingObject>();
  return holder;
}

Sequence PlayWhenLoaded(const SS_Clip* clip, Ref<AnimationsFramework> af, float callerVolume) {
  co_await While([clip] { return clip->loading; });
  const Ref<SoundSource> source = clip->audioSource;
  // Loading can end without a source, for instance when the file wasn't found.
  if (!source) co_return;

  clip->SetVolume(callerVolume);
  source->pitch = Draw(clip->pitch);
  // Start and end are set on the audio clock. With a delay of 0.5 and a length of 2, the clip
  // starts 0.5 from now and ends at 2.5; a length of 0 sets no end.
  const double start = Audio::Now() + clip->delay;
  source->PlayAt(start);
  if (clip->length != 0) source->EndAt(start + clip->length);
  source->Seek(clip->seek);
  if (af) Globals::soundSystem->ClipStartEvent(af->object, source);
}

// The clips that are not certain share one draw, so at most one of them plays.
void PlayByProbability(std::vector<SS_Clip>& clips, Ref<AnimationsFramework> af, bool fromloop, float volume) {
  const float draw = Random::Value();
  float sum = 0;
  // With probabilities 0.3 and 0.5, a draw of 0.4 passes over the first and plays the second,
  // whose span is 0.3 to 0.8; a draw of 0.9 plays neither. Clips of probability 1 play regardless
  // and take no span.
  for (SS_Clip& clip : clips) {
    const bool certain = clip.probability == 1;
    if (certain || (sum < draw && draw < sum + clip.probability)) clip.Play(af, fromloop, volume);
    if (!certain) sum += clip.probability;
  }
}

}  // namespace

std::shared_ptr<const SoundClip> ResolveSoundFile(std::string_view file) {
  if (file == kNoSoundFile) return nullptr;
  std::string_view name = file;
  // Cuts off four characters whatever they are, so "creak.wav" is looked up as "creak". A shorter
  // name is reported without a search.
  if (file.size() >= kExtensionLength) {
    name.remove_suffix(kExtensionLength);
    for (const std::string_view folder : {std::string_view(Levels::Name()), std::string_view("Common")}) {
      if (auto clip = SoundClip::Find(fmt::format("Sounds/{}/{}", folder, name))) return clip;
    }
  }
  SoundSystem::ReportMissing(fmt::format("File '{}' doesn't exist", name));
  return nullptr;
}

void SS_Clip::Load(Ref<Object> owner) {
  // The new owner is stored even when nothing else happens. Thus a clip that is still loading
  // isn't started twice, yet CreateSource uses the latest owner if it runs afterwards.
  if (std::exchange(parent, owner) == owner || file == kNoSoundFile || loading) return;
  Globals::soundSystem->Run(Globals::soundSystem->LoadClip(this));
}

void SS_Clip::CreateSource() {
  const std::shared_ptr<const SoundClip> clip = ResolveSoundFile(file);
  if (!clip) return;

  const Ref<Object> place = World::Create(clip->name, SoundsHolderOf(parent));
  // A clip with a helper follows that bone, but only if its owner has an animation wrapper;
  // otherwise it stays at the holder.
  if (const Ref<AnimationsFramework> af = parent->Find<AnimationsFramework>(); af && !helper.empty()) {
    const Ref<BoneFollower> follower = place->Add<BoneFollower>();
    follower->Bind(af->skeletonAnimation, helper);
    follower->Follow();
  }
  audioSource = place->Add<SoundSource>();
  audioSource->SetClip(clip);
  audioSource->minDistance = distance.x;
  audioSource->maxDistance = distance.y;
  audioSource->spatialBlend = spatialBlend;
  audioSource->loop = loop;
  audioSource->output = Globals::soundSystem->audioMixer->Group(reverb ? "Sounds_Reverb" : "Sounds");
}

void SS_Clip::Play(Ref<AnimationsFramework> af, bool fromloop, float callerVolume) {
  if (file == kNoSoundFile || (fromloop && !startOnLoop)) return;
  // The sequence needs a component to run on, and a manual sound has no wrapper, so it borrows one
  // from the manuals object. On an inactive host nothing is started.
  const Ref<Component> host = af ? Ref<Component>(af) : SoundSystem::manualsObject->Get<Component>();
  if (host->object->IsActive()) host->Run(PlayWhenLoaded(this, af, callerVolume));
}

void SS_Clip::Stop() const {
  if (audioSource && stopOnStop) audioSource->Stop();
}

bool SS_Clip::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

void SS_Clip::SetVolume(float callerVolume) const {
  // Draws within the clip's range on each call, so setting the same caller volume twice can give
  // two different volumes.
  if (audioSource) audioSource->volume = callerVolume * Draw(volume);
}

void SS_Animation::Play(Ref<AnimationsFramework> af, bool fromloop, int track) {
  trackIndex = track;
  PlayByProbability(ss_clips, af, fromloop, 1);
}

void SS_Animation::Stop() const { std::ranges::for_each(ss_clips, &SS_Clip::Stop); }

void SS_Manual::Load() {
  if (!parent) parent = World::Create(name, SoundSystem::manualsObject);
  for (SS_Clip& clip : ss_clips) clip.Load(parent);
}

void SS_Manual::Play(float volume, bool ignoreProbability) {
  constexpr bool kFromLoop = false;
  if (!ignoreProbability) {
    PlayByProbability(ss_clips, nullptr, kFromLoop, volume);
  } else if (!ss_clips.empty()) {
    // The choice is even over all clips, so one without a file may be picked, and then nothing is
    // heard.
    ss_clips[Random::Index(static_cast<int>(ss_clips.size()))].Play(nullptr, kFromLoop, volume);
  }
}

void SS_Manual::Stop() const { std::ranges::for_each(ss_clips, &SS_Clip::Stop); }

bool SS_Manual::IsPlaying() const { return std::ranges::any_of(ss_clips, &SS_Clip::IsPlaying); }

void SS_Manual::SetVolume(float volume) const {
  for (const SS_Clip& clip : ss_clips) clip.SetVolume(volume);
}
