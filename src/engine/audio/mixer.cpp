/*
 * Builds mixers from their descriptions and blends the settings of their groups from one snapshot
 * to another. BlendTo notes the start and the goal, and Advance then writes the values in between
 * into the groups. Position i in a Snapshot belongs to groups_[i], so the order of the groups must
 * not change after construction.
 */
#include "engine/audio/mixer.h"

#include <map>

#include "engine/assets/data_node.h"
#include "engine/base/text.h"

namespace {

// Entries of a std::map stay where they are as others are added, so references from Load and the
// pointers in MixerSnapshot remain good.
std::map<std::string, Mixer>& Mixers() {
  static std::map<std::string, Mixer> mixers;
  return mixers;
}

// The settings come in as a copy, and what the data does not name keeps the value passed in.
MixerGroup::Settings Overridden(MixerGroup::Settings settings, const DataNode& values) {
  values.AllowOnly({"volume", "treble", "reverb"});
  if (const DataNode* volume = values.Find("volume")) settings.volume = volume->Float();
  if (const DataNode* treble = values.Find("treble")) settings.treble = treble->Float();
  if (const DataNode* reverb = values.Find("reverb")) settings.reverb = reverb->Float();
  return settings;
}

}  // namespace

Mixer::Mixer(const DataNode& description) {
  description.AllowOnly({"groups", "snapshots"});
  Snapshot plain;
  for (const DataNode& group : description["groups"].Entries()) {
    plain.push_back(Overridden({}, group));
    groups_.push_back({group.Key(), plain.back()});
  }
  for (const DataNode& snapshot : description["snapshots"].Entries()) {
    // Each snapshot starts as the groups' own settings and lists only changes: with a volume of
    // 0.8 in the group and a treble of 0.5 in the snapshot, it holds both.
    Snapshot& settings = snapshots_.Set(snapshot.Key(), plain);
    for (const DataNode& change : snapshot.Entries()) {
      const auto group = std::ranges::find(groups_, change.Key(), &MixerGroup::name);
      if (group == groups_.end()) change.Fail("expected one of the mixer's groups");
      MixerGroup::Settings& changed = settings[group - groups_.begin()];
      changed = Overridden(changed, change);
    }
  }
  if (snapshots_.empty()) description.Fail("expected at least one snapshot");
  // A duration of 0 applies the first snapshot at once. The check above makes sure that there is
  // one.
  BlendTo(snapshots_.begin()->first, 0);
}

Mixer& Mixer::Load(std::string_view name) {
  const std::string key = ToLower(name);
  if (!Mixers().contains(key)) Mixers().emplace(key, Mixer(Resources::Yaml(fmt::format("{}.yaml", name))));
  return Mixers().at(key);
}

void Mixer::AdvanceAll(float seconds) {
  for (auto& [name, mixer] : Mixers()) mixer.Advance(seconds);
}

const MixerGroup* Mixer::Group(std::string_view name) const {
  const auto group = std::ranges::find(groups_, name, &MixerGroup::name);
  if (group == groups_.end()) throw std::out_of_range(fmt::format("the mixer has no group '{}'", name));
  // The pointer leads into groups_, which does not grow after construction, so it shows the
  // settings as they blend.
  return &*group;
}

void Mixer::BlendTo(std::string_view snapshot, float seconds) {
  to_ = snapshots_[snapshot];
  from_.clear();
  // Taken from the present settings, so a blend that interrupts another goes on without a jump.
  for (const MixerGroup& group : groups_) from_.push_back(group.settings);
  elapsed_ = 0;
  duration_ = seconds;
  Advance(0);
}

void Mixer::Advance(float seconds) {
  elapsed_ = std::min(elapsed_ + seconds, duration_);
  // A duration of 0 counts as finished and avoids the division. After 0.5 of 2 seconds progress is
  // 0.25, which takes a volume from 1 towards 0 to 0.75.
  const float progress = duration_ > 0 ? elapsed_ / duration_ : 1;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    groups_[i].settings = {.volume = Lerp(from_[i].volume, to_[i].volume, progress),
                           .treble = Lerp(from_[i].treble, to_[i].treble, progress),
                           .reverb = Lerp(from_[i].reverb, to_[i].reverb, progress)};
  }
}

std::shared_ptr<const MixerSnapshot> MixerSnapshot::Load(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const auto snapshot = std::make_shared<MixerSnapshot>();
  snapshot->path = path;
  snapshot->mixer = &Mixer::Load(path.substr(0, slash));
  // Without a slash, npos + 1 wraps to 0, and the whole path serves as both the mixer's name and
  // the snapshot's.
  snapshot->name = path.substr(slash + 1);
  // Checked at loading, so that a wrong name shows up here and not at the first BlendIn.
  if (!snapshot->mixer->snapshots_.Contains(snapshot->name)) {
    throw DataError(fmt::format("there is no mixer snapshot '{}'", path));
  }
  return snapshot;
}
