#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/component.h"
#include "presentation/audio/sound_table.h"

class SoundDesignLabel;

// The sound designer's overlay: labels over whatever starts an animation or a clip, and the sound system's messages.
// It is on when a file named "sdm" lies in the working directory.
class SoundDesignMode {
 public:
  SoundDesignMode();

  bool soundDesigning = false;

  void StartInformationsEvent(Ref<Object> object) const;
  void AnimationStartEvent(Ref<AnimationsFramework> af, std::string_view animation, bool loop);
  void ClipStartEvent(Ref<Object> object, Ref<SoundSource> source);

 private:
  std::vector<Ref<SoundDesignLabel>> animationSpawns;
  std::vector<Ref<SoundDesignLabel>> soundsSpawns;
};

// Shows the sound system's messages. They are collected whether or not anything shows them.
class SDM_InformationsText : public Component {
 public:
  static constexpr std::size_t kMostLines = 200;

  static inline std::deque<std::string> text;

  static void AddInformation(std::string t);
  static void RemoveInformation(std::string_view t);
  static void ClearInformations() { text.clear(); }

  void OnLateFrame() override;
};

// An outline of a table for the running level, with every object that registers and all its animations.
struct DefaultSoundsXML : SoundsXML {
  void RegisterDefaultAnimations(Ref<AnimationsFramework> af);
};
