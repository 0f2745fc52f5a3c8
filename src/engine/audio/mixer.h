#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/base/name_map.h"

// What the sources of one kind pass through.
struct MixerGroup {
  // Each is 0..1.
  struct Settings {
    float volume = 1;
    float treble = 1;
    float reverb = 0;
  };

  std::string name;
  Settings settings;
};

// Groups, and named snapshots of their settings. It starts in its first snapshot.
class Mixer {
 public:
  // "MasterMixer". There is one of each for the whole run.
  static Mixer& Load(std::string_view name);
  static void AdvanceAll(float seconds);

  // These throw for a name that the mixer lacks.
  const MixerGroup* Group(std::string_view name) const;
  // From wherever the settings stand now, in real time.
  void BlendTo(std::string_view snapshot, float seconds);

 private:
  friend struct MixerSnapshot;
  using Snapshot = std::vector<MixerGroup::Settings>;

  explicit Mixer(const DataNode& description);
  void Advance(float seconds);

  std::vector<MixerGroup> groups_;
  NameMap<Snapshot> snapshots_;
  Snapshot from_, to_;
  float elapsed_ = 0, duration_ = 0;
};

// A snapshot as level data names it: "MasterMixer/Default" or "MasterMixer/GameOver".
struct MixerSnapshot : Asset {
  Mixer* mixer = nullptr;
  std::string name;

  static std::shared_ptr<const MixerSnapshot> Load(std::string_view path);
  void BlendIn(float seconds) const { mixer->BlendTo(name, seconds); }
};
