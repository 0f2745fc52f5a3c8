/*
 * Shows on the dayroom's screen what the close-up's set tells it, and plays the glove game there.
 * StartMovie() doesn't cut a clip short: its sequence clears playMovie, waits until
 * ShowProgramme() reports the clip over through finishedPrevious, then tunes in and loops the new
 * channel. The game claims the screen with playGame, which turns new movies away until the game
 * ends by restarting the set.
 */
#include "chapters/prologue/dayroom/television.h"

#include "chapters/prologue/dayroom/dayroom.h"
#include "chapters/prologue/dayroom/tv_close_up.h"

namespace {

constexpr int kOverlayTrack = 1;
constexpr int kGlowTrack = 2;
constexpr int kClipsPerPhase = 5;

}  // namespace

void item_0_01_TV::RegisterItem() {
  onTarget.Add(this, Locked(&item_0_01_TV::EnterSubsceneCoroutine));
  onSceneStart.Add(this, &item_0_01_TV::OnSceneStart);
  animations->AddEventCallback("sick_of_it", this, Locked(&item_0_01_TV::RemoveGloveSequenceCoroutine));
  OnBoyEvent("powerglove_add", this, [this] { scene->Item("Glove")->Hide(); });
  OnBoyEvent("powerglove_remove", this, [this] { scene->Item("Glove")->Show(); });
  lightManager->StartShock(0.95f, 1.05f);
  SetMeshColorMultiplier(1);
}

void item_0_01_TV::OnSceneStart() {
  // Read and cleared in one step, so he draws back once after a close-up and not at every scene
  // start.
  if (std::exchange(shouldPlayAnimation, false)) RunLocked(LeaveSubsceneCoroutine());
}

Sequence item_0_01_TV::EnterSubsceneCoroutine() {
  FadeFakeLightIn(0.25f);
  co_await BoyPlays("drawer_reach");
  EnterSubroom("Subroom_TV");
  ForgetHint("image_0_01_hint01_look_telly");
}

Sequence item_0_01_TV::LeaveSubsceneCoroutine() {
  co_await Seconds(0.2f);
  FadeFakeLightOut(2);
  co_await BoyPlays("drawer_reach_reverse");
}

void item_0_01_TV::StartMovie(std::string animationName, Tuning tuning) {
  currentAnimationName = std::move(animationName);
  Run(StartMovieSequenceCoroutine(tuning));
}

void item_0_01_TV::StopMovie() {
  StopAllSequences();
  // The stopped sequence can't report the end of its clip any more; without this the next movie
  // would wait for ever.
  finishedPrevious = true;
  animations->OnceFromStartPose("off");
}

void item_0_01_TV::ClearScreen() { animations->LoopFromStartPose("glow_mix", kGlowTrack); }

Sequence item_0_01_TV::StartMovieSequenceCoroutine(Tuning tuning) {
  if (currentAnimationName.empty() || playGame) {
    finishedPrevious = true;
    co_return;
  }
  playMovie = false;
  co_await NextFrame();
  co_await Until([this] { return finishedPrevious; });

  ClearScreen();
  if (tuning == Tuning::ThroughNoise) {
    animations->Loop("noise", kOverlayTrack);
    co_await Seconds(kNoiseSeconds);
    animations->StopAnimations(kOverlayTrack);
  } else {
    StopSound("tv_noise");
  }
  // Looked up only now, after the wait, so a name set in the meantime counts. One that is not in
  // the table shows nothing.
  const auto channel = std::ranges::find(kChannels, currentAnimationName, &TvChannel::name);
  if (channel != kChannels.end()) co_await ShowProgramme(*channel);
}

Sequence item_0_01_TV::ShowProgramme(TvChannel channel) {
  PlaySound(channel.name, Dayroom()->soundsTVHelper);
  playMovie = true;
  for (int shown = 0; playMovie; ++shown) {
    // Clips 0 to 4 are of the first phase, 5 to 9 of the second, and clip 10 begins the first
    // again: for clip 7, 7 / 5 is 1, and 1 % 2 is not 0.
    const std::string_view clip = shown / kClipsPerPhase % 2 == 0 ? channel.firstPhase : channel.secondPhase;
    finishedPrevious = false;
    // Puts back the pose alone; SetStartPose() would stop animations as well.
    animations->ResetAnimations();
    co_await animations->Play(clip);
    if (clip == "ring_1") co_await Seconds(0.5f);
  }
  finishedPrevious = true;
}

Sequence item_0_01_TV::StartGameSequenceCoroutine() {
  co_await BoyPlays("powerglove_take");
  co_await Seconds(1.5f);
  if (TvSet().isPluggedIn()) co_return co_await PlayGame();

  co_await BoyPlays("powerglove_reverse");
  co_await Seconds(0.5f);
  co_await BoyActs("better_not");
  // The glove disabled itself when it was tapped. Without current no game was played, so it can be
  // tapped again.
  scene->Item("Glove")->Enable();
}

// He plays until the clip's event "sick_of_it".
Sequence item_0_01_TV::PlayGame() {
  playGame = true;
  playMovie = false;
  StopChannelSounds();
  ClearScreen();
  animations->Loop("noise");
  if (!IsSoundPlaying("tv_noise")) PlaySound("tv_noise", Dayroom()->soundsTVHelper);
  co_await Seconds(kNoiseSeconds);

  StopSound("tv_noise");
  ClearScreen();
  BoyLoops("powerglove_loop");
  co_await animations->Play("glove_game", {.track = kOverlayTrack});
  co_await Seconds(1.5f);
  // Must be cleared before restart(), because the movie's sequence gives up while playGame is set.
  playGame = false;
  TvSet().restart(Tuning::ThroughNoise);
}

Sequence item_0_01_TV::RemoveGloveSequenceCoroutine() { return BoyActs("powerglove_reverse"); }

DESCRIBE(item_0_01_TV, AItem) { STORED(currentAnimationName); }

// The game's controller. It gives one game, and none while the plug is out.
class item_0_01_Glove : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, &item_0_01_Glove::OnTarget); }

 private:
  void OnTarget() {
    Disable();
    scene->Item<item_0_01_TV>()->StartGameOnTV();
  }
};
REGISTER(item_0_01_Glove, AItem);
