#include "chapters/ch4/skullberry/moth_dog.h"

#include "chapters/ch4/skullberry/ground.h"

namespace {

constexpr float kFlight = 4.5f;
// The level is left this far into the flight, which goes on through the fade.
constexpr float kExitAt = 0.7f;
constexpr int kVomitLoops = 4;

}  // namespace

void npc_4_04B_Devirez::AwakeItem() { speakWithDevirezInProgress = false; }

void npc_4_04B_Devirez::RegisterItem() {
  ground = scene->Item<item_4_04B_Ground>("Ground");
  animations->AddEventCallback("death", this, &npc_4_04B_Devirez::DeathEvent);
  ChangeState(State::Live);
  onTarget.Add(this, &npc_4_04B_Devirez::OnTarget);
}

void npc_4_04B_Devirez::OnTarget() {
  if (IsIn(State::Live)) RunLocked(TargetSequencecoroutine());
}

// He talks to it, and it twitches in its web.
Sequence npc_4_04B_Devirez::TargetSequencecoroutine() {
  speakWithDevirezInProgress = true;
  co_await BoyPlays("devirez_speak");
  BoyLoops("idle");
  co_await animations->Play("tangled_twitch");
  animations->Once("tangled_idle");
  speakWithDevirezInProgress = false;
}

// It hangs over the glass: from the soil he climbs up first, and walks up to it from where he lands.
Ref<Object> npc_4_04B_Devirez::GetStandHelper() {
  return ground->StandOnTheGlass(Ref<AItem>(this), helpers["StandHelper"]);
}

Sequence npc_4_04B_Devirez::Fear_Enter() {
  co_await animations->Play("tangled_bark");
  animations->SetStartPose();
  animations->Loop("tangled_fear");
}

Sequence npc_4_04B_Devirez::Dead_Enter() {
  co_await HandBackInputLock();
  co_await animations->Play("tangled_vomit_comes");
  animations->SetStartPose();
  animations->Loop("tangled_vomit_loop");
  co_await Seconds(kVomitLoops * animations->DurationToAnimationEnd());
  BoyLoops("fear");
  co_await animations->Play("tangled_death_start");
  animations->Once("tangled_death_loop");
}

void npc_4_04B_Devirez::DeathEvent() {
  if (IsIn(State::Dead)) Boy()->StartGameOver();
}

// Free of the web, it flies away happy, and the level is left on the way.
Sequence npc_4_04B_Devirez::Free_Enter() {
  const InputLock lock;
  co_await animations->Play("tangled_free_start");
  animations->SetStartPose();
  animations->Loop("fly_happy");
  if (const Ref<BoneFollower> follower = object->Find<BoneFollower>()) follower->SetEnabled(false);
  const Ref<Path> path = Path::Named("DevirezFreePath");
  float progress = 0;
  bool exitStarted = false;
  for (bool first = true;; first = false) {
    Globals::IncrementProgress(progress, kFlight);
    path->Place(object, Eased(Ease::easeInOutSine, 0.f, 1.f, progress));
    if (!first) {
      if (!exitStarted && progress > kExitAt) {
        exitStarted = true;
        ExitToLevel("5_00C_AtticIntro");
      }
      if (progress >= 1) break;
    }
    co_await NextFrame();
  }
  co_await EndOfFrame();
}

// A fear or a death stored by a checkpoint would end in a game over again: it comes back alive, hanging still.
void npc_4_04B_Devirez::OnDeserialized() {
  if (!IsIn(State::Fear, State::Dead)) return;
  SetStateWithoutSteps(State::Live);
  animations->SetStartPose();
  animations->Loop("tangled_idle");
}

DESCRIBE(npc_4_04B_Devirez, AItem) { STATES(Live, Fear, Dead, Free); }
