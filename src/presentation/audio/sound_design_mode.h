#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/world/component.h"
#include "presentation/audio/sound_table.h"

// The sound designer's overlay: labels over whatever starts an animation or a clip, and the sound system's messages.
// It is on when a file named "sdm" lies in the working directory.
class SoundDesignMode {
 public:
  SoundDesignMode();

  bool soundDesigning = false;

  void StartInformationsEvent(Ref<Object> object) const;
  void AnimationStartEvent(Ref<AnimationsFramework> af, std::string_view animation, bool loop) const;
  void ClipStartEvent(Ref<Object> object, Ref<SoundSource> source) const;
};

// An outline of a table for the running level, with every object that registers and all its animations.
struct DefaultSoundsXML : SoundsXML {
  void RegisterDefaultAnimations(Ref<AnimationsFramework> af);
};
