/*
 * Runs the dog as a small state machine. Sleeping and scratching have actions of their own, and a
 * scratch leads back to sleep. Leaving is one long sequence that starts the walk and then the
 * flight beside itself, waits out their times, and has the door send the boy after him. The tweens
 * move the dog, while the loops beside them only add blinks and wing beats until the state
 * changes.
 */
#include "chapters/prologue/dayroom/dog.h"

#include "chapters/prologue/dayroom/door.h"

using Devirez = npc_0_01_Devirez;

const Devirez::DevirezState Devirez::Unknown{{-1, ""}};
const Devirez::DevirezState Devirez::Sleep{{1, ""}, &Devirez::SleepCoroutine};
const Devirez::DevirezState Devirez::Scratch{{2, ""}, &Devirez::ScratchCoroutine};
const Devirez::DevirezState Devirez::Walk{{3, ""}};
const Devirez::DevirezState Devirez::Fly{{4, ""}};

void npc_0_01_Devirez::RegisterItem() {
  onTarget.Add(this, &npc_0_01_Devirez::OnTarget);
  onSceneStartAfterFade.Add(this, [this] { SetCurrentState(Sleep); });
}

void npc_0_01_Devirez::SetCurrentState(const DevirezState& state) {
  // The address is kept and compared, so pass one of the static states, not a copy.
  currentState = &state;
  if (state.Action) RunLocked((this->*state.Action)());
}

void npc_0_01_Devirez::OnTarget() {
  if (currentState == &Sleep) SetCurrentState(Scratch);
}

Sequence npc_0_01_Devirez::SleepCoroutine() {
  Enable();
  animations->Loop("snore_loop");
  // The snoring loops on by itself; the sequence ends after a frame, and its input lock with it.
  co_await NextFrame();
}

Sequence npc_0_01_Devirez::ScratchCoroutine() {
  // He takes no further click until the return to Sleep enables him again.
  Disable();
  Boy()->animations->Once("scratch_devirez");
  co_await Seconds(0.2f);
  co_await animations->Play("snore_scratch");
  SetCurrentState(Sleep);
}

Sequence npc_0_01_Devirez::StartMovingCoroutine() {
  Disable();
  co_await animations->Play("wake_up");
  animations->SetStartPose();
  co_await Seconds(0.3f);

  RunLocked(WalkCoroutine());
  // WalkCoroutine is not awaited. Its loop goes on blinking through the pauses below, until
  // FlyCoroutine sets Fly.
  co_await Seconds(walkTime);
  animations->SetStartPose();
  co_await Seconds(0.5f);
  animations->Loop("scratch_himself_loop");
  co_await Seconds(2);
  animations->SetStartPose();
  co_await Seconds(0.5f);

  RunLocked(FlyCoroutine());
  // With a flyTime of 15 the boy sets off after 10 seconds, while the dog still has 5 to fly.
  co_await Seconds(flyTime * 2 / 3);
  scene->Item<item_0_01_Door>()->GoThroughDoor();
}

Sequence npc_0_01_Devirez::WalkCoroutine() {
  SetCurrentState(Walk);
  Tween::MoveAlong(object, Path::Named("DevirezWalkPath"), {.seconds = walkTime});
  animations->LoopFromStartPose("walk_loop");
  // The room's fade-in switched this off, so it is missing until he walks.
  object->Child("ShadowCollider")->SetActive(true);
  while (currentState == &Walk) co_await (Random::Index(2) == 1 ? StirWings() : Blink());
}

// Its lock lasts until the level is left.
Sequence npc_0_01_Devirez::FlyCoroutine() {
  SetCurrentState(Fly);
  Tween::MoveAlong(object, Path::Named("DevirezFlyPath"), {.seconds = flyTime, .ease = Ease::easeInOutSine});
  animations->LoopFromStartPose("fly_loop");
  while (currentState == &Fly) co_await Blink();
}

Sequence npc_0_01_Devirez::Blink() {
  co_await animations->Play("blink", {.track = 1});
  co_await RandomSeconds(blinkAnimationMinWait, blinkAnimationMaxWait);
}

Sequence npc_0_01_Devirez::StirWings() {
  co_await animations->Play("idle_wings", {.track = 2});
  co_await RandomSeconds(wingsIdleAnimationMinWait, wingsIdleAnimationMaxWait);
}

DESCRIBE(npc_0_01_Devirez, AItem) {
  FIELD(blinkAnimationMinWait);
  FIELD(blinkAnimationMaxWait);
  FIELD(wingsIdleAnimationMinWait);
  FIELD(wingsIdleAnimationMaxWait);
  FIELD(flyTime);
  FIELD(walkTime);
}
