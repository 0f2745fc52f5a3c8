#pragma once

#include <array>

#include "chapters/chapter.h"

// The name is that of its sound, and of its loop in the close-up. The dayroom's screen takes turns with the two clips.
struct TvChannel {
  std::string_view name, firstPhase, secondPhase;
};
inline constexpr std::array<TvChannel, 3> kChannels{{{"tvb1_alien", "alien_1", "alien_2"},
                                                     {"tvb2_he-man", "he_man_1", "he_man_2"},
                                                     {"tvb3_ringu", "ring_1", "ring_2"}}};

enum class Tuning { AtOnce, ThroughNoise };
inline constexpr float kNoiseSeconds = 0.5f;

inline void StopChannelSounds() {
  for (const TvChannel& channel : kChannels) StopSound(channel.name);
}

// The television as it is seen in the dayroom. The set in its close-up tells it what to show.
class item_0_01_TV : public AItem {
 public:
  std::string currentAnimationName;
  // He is coming back from the close-up.
  bool shouldPlayAnimation = false;

  void RegisterItem() override;

  // The channel changes when the clip on the screen has ended.
  void StartMovie(std::string animationName, Tuning tuning);
  void StopMovie();
  void StartGameOnTV() { RunLocked(StartGameSequenceCoroutine()); }

 private:
  void OnSceneStart();
  Sequence EnterSubsceneCoroutine();
  Sequence LeaveSubsceneCoroutine();

  void ClearScreen();
  Sequence StartMovieSequenceCoroutine(Tuning tuning);
  Sequence ShowProgramme(TvChannel channel);

  Sequence StartGameSequenceCoroutine();
  Sequence PlayGame();
  Sequence RemoveGloveSequenceCoroutine();

  bool playGame = false;
  bool playMovie = false;
  bool finishedPrevious = true;
};
