/*
 * Opens the dayroom and drives its start. The first fade-in looks for a checkpoint; a new game
 * gives way to the intro, and afterwards begins with the boy seated before the television. When
 * the fade is complete the start sequence is started, and from then on the room's logic updates
 * it.
 */
#include "chapters/prologue/dayroom/dayroom.h"

#include "chapters/prologue/dayroom/start_sequence.h"
#include "chapters/prologue/dayroom/television.h"
#include "chapters/prologue/dayroom/tv_close_up.h"

void scene_0_01_Main::AwakeScene() {
  startSequence = object->Get<struct_0_01_StartSequence>();
  soundsTVHelper = items["TV_Set"]->Child("Helpers/ManualSoundsHelper");
}

void scene_0_01_Main::BeginToFadeIn() {
  npcs["Devirez"]->Child("ShadowCollider")->SetActive(false);
  MoveChannelSoundsTo(Item("TV_Set")->helpers["ManualSoundsHelper"]);
  LoadCheckpointOnFirstEntry();
  // While the intro is shown nothing below runs; its return to this room brings the fade-in that
  // does.
  if (IsNewGame() && PresentIntroOnce("Subroom_Main_0_00")) return;

  HeadLight()->off = kStandingLightOffset;
  CoveredMainScene::BeginToFadeIn();
}

// After the base step, which puts his light at the standing height.
void scene_0_01_Main::StartNewGame() { SeatTheBoy(); }

void scene_0_01_Main::SeatTheBoy() {
  seatedLook = HeadLight()->Wear("Light60Points_GK_Sit0_01");
  HeadLight()->off = kSeatedLightOffset;
  BoyLoops("watch_tv_idle");
}

void scene_0_01_Main::FadeInCompleted() {
  if (IsNewGame()) startSequence->Start();
  SubGameScene::FadeInCompleted();
}

void scene_0_01_Main::Logic() {
  // The exchange runs only while he moves and yields false just once, so his first walk stops the
  // thought and later ones leave it alone.
  if (Boy()->MoveSystem()->moving && !std::exchange(stopOnce, true)) StopBubble(kThoughts);
  startSequence->Update();
}

void scene_0_01_Main::MoveChannelSoundsTo(Ref<Object> place) {
  for (const TvChannel& channel : kChannels) Globals::soundSystem->SetManualAtPoint(channel.name, place);
  soundsTVHelper = place;
}

// Only now are the channels heard.
void scene_0_01_Main::OnRestored() { TvSet().restart(Tuning::AtOnce); }

DESCRIBE(scene_0_01_Main, CoveredMainScene) { STORED(startSequenceState); }
