#include "chapters/prologue/dayroom/dayroom.h"

// The house from outside, shown once before the dayroom of a new game.
class intro_0_00C_PrologueIntro : public SubGameScene {
 public:
  void OnStart() override {
    watched_.emplace(std::source_location::current());
    Globals::soundSystem->StopMusic();
  }

  void Logic() override {
    if (std::exchange(first, false)) Run(PlayIntroSequenceCoroutine());
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    Globals::soundSystem->StopEnviroments(0);
    watched_.reset();
    SubGameScene::FadeOutCompleted(nextScene);
    RestartChannelSound("tvb2_he-man");
  }

 private:
  Sequence PlayIntroSequenceCoroutine() {
    AnimationsOf("image_0_00C")->Once("animation");
    co_await Seconds(10.5f);
    ReturnToMainRoom();
  }

  // The television has been running all the while.
  static void RestartChannelSound(std::string_view channel) {
    if (!IsSoundPlaying(channel)) return;
    StopSound(channel);
    PlaySound(channel, Dayroom()->soundsTVHelper);
  }

  bool first = true;
  // It is only watched.
  std::optional<InputLock> watched_;
};
REGISTER(intro_0_00C_PrologueIntro, SubGameScene);
