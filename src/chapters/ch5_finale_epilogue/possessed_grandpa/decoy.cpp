/*
 * Plays the decoy cut-scene with two actors that keep in step through flags. The figure comes
 * forward and sets stopRunning, the boy ends his lap and sets isScared, and only then does the
 * scene start his fear and the figure's change side by side. After the change it asks the boss
 * room for the way back, whose music volume and knob are set as this scene fades out.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/decoy.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "core/state/game_time.h"

namespace {

constexpr float kMusicVolume = 0.2f;
constexpr float kBossRoomMusicVolume = 0.55f;
constexpr float kMusicRamp = 1;
// The boy's hands go on hiding his eyes while the screen fades to the boss room.
constexpr float kLastLook = 3.5f;
constexpr float kScared = 3;
constexpr int kForwardTrack = 1;
constexpr int kHandTrack = 4;

}  // namespace

// It comes forward, beaming, and goes on beaming until it has come all the way.
Sequence item_5_05B_B_BackgroundActor::FirstPhaseCoroutine() {
  animations->SetStartPose();
  animations->Once("happy_forward_mix", kForwardTrack);
  float counter = 0;
  do {
    co_await animations->Play("happy_loop");
    counter += Time::Delta();
  } while (counter < animations->DurationToAnimationEnd(kForwardTrack) + 1);
  scene->Item<item_5_05B_B_GlimkinActor>("GlimkinActor")->stopRunning = true;
}

Sequence item_5_05B_B_BackgroundActor::SecondPhaseCoroutine() { co_await animations->Play("transform"); }
REGISTER(item_5_05B_B_BackgroundActor, AItem);

// He always runs his lap to its end before he stops.
Sequence item_5_05B_B_GlimkinActor::RunCoroutine() {
  while (true) {
    co_await animations->PlayFromStartPose("run");
    if (stopRunning) {
      isScared = true;
      co_return;
    }
  }
}

Sequence item_5_05B_B_GlimkinActor::ScaredCoroutine() {
  animations->SetStartPose();
  animations->Loop("scared");
  co_await Seconds(kScared);
  // The hand has a track of its own, so it moves over the scared loop on track 0, and stopping
  // track 0 afterwards does not stop the hand's track.
  co_await animations->Play("hide_hand", {.track = kHandTrack});
  animations->StopAnimations(0);
  co_await NextFrame();
}

DESCRIBE(item_5_05B_B_GlimkinActor, AItem) {
  FIELD(stopRunning);
  FIELD(isScared);
}

void scene_5_05B_B_Decoy::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  if (debugSpeedup) GameTime::SetSpeed(kSpeedUp);
  RunLocked(DecoySequenceCoroutine());
  Globals::soundSystem->PlayMusic();
  Globals::soundSystem->ChangeMusicVolume("Subroom_B_Decoy", kMusicRamp, kMusicVolume);
}

void scene_5_05B_B_Decoy::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  if (debugSpeedup) GameTime::SetSpeed(kSpeedUp);
}

void scene_5_05B_B_Decoy::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
  // Brings the volume from the 0.2 of this scene to the boss room's 0.55 within a second.
  Globals::soundSystem->ChangeMusicVolume("Subroom_B_Decoy", kMusicRamp, kBossRoomMusicVolume);
}

// The knob in his back shows from now on. A shortcut's speed ends here, as the boss room fades in.
void scene_5_05B_B_Decoy::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  SubGameScene::FadeOutCompleted(nextScene);
  if (const Ref<AItem> knob = BossRoom()->Knob()) knob->ChangeState(item_5_05B_GrandpaKnob::State::Disabled);
  if (debugSpeedup) GameTime::SetSpeed(1);
}

Sequence scene_5_05B_B_Decoy::DecoySequenceCoroutine() {
  const Ref<item_5_05B_B_BackgroundActor> figure = Item<item_5_05B_B_BackgroundActor>("BackgroundActor");
  const Ref<item_5_05B_B_GlimkinActor> boy = Item<item_5_05B_B_GlimkinActor>("GlimkinActor");
  // Must come before both coroutines start: a stopRunning left true would end the run after one
  // lap, and an isScared left true would let the wait below pass at once.
  boy->ResetFlags();
  // Started without waiting, so he runs while the figure comes forward; the figure's phase on the
  // next line is waited for.
  boy->Run(boy->RunCoroutine());
  co_await figure->Run(figure->FirstPhaseCoroutine());

  co_await NextFrame();
  // The figure may be ready in the middle of a lap, so the change waits here until the boy has
  // finished it.
  co_await Until([boy] { return boy->isScared; });
  boy->Run(boy->ScaredCoroutine());
  co_await figure->Run(figure->SecondPhaseCoroutine());

  // The exchange gives the old value and leaves true behind, so the first pass asks for the boss
  // room and a later one does not.
  if (!std::exchange(returnToMain, true)) BossRoom()->ReturnFromDecoy();
  co_await Seconds(kLastLook);
}

DESCRIBE(scene_5_05B_B_Decoy, SubGameScene) {
  FIELD(debugSpeedup);
  FIELD(returnToMain);
}
