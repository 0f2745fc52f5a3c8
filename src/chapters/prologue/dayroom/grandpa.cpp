/*
 * Takes Grandfather from his story to sleep, and lets the boy pull out his teeth. Setting a state
 * puts on its skin and runs its action; the story's slides end by setting Sleep, the one state in
 * which a click starts the effort. Failure sets Sleep anew, while success puts the teeth into the
 * inventory and saves. The change to the toothless skin comes separately, from an event in the
 * boy's animation.
 */
#include "chapters/prologue/dayroom/grandpa.h"

namespace {

using Grandpa = npc_0_01_Grandpa;

// The first picture also names the bubble, so StopBubble needs it even when a later slide is
// showing.
constexpr char kStory[] = "image_0_01_speech_food1";
constexpr std::array kRestOfStory{"image_0_01_speech04_monster", "image_0_01_speech05_kill",
                                  "image_0_01_speech_food2a"};
constexpr float kSlideTime = 2.92f;
constexpr float kSlideFade = 0.2f;
constexpr int kGestureTrack = 7;

}  // namespace

const Grandpa::GrandpaState Grandpa::Unknown{{-1, "Unknown"}, "default"};
const Grandpa::GrandpaState Grandpa::Sleep{{1, "Sleep"}, "with_dental", &Grandpa::SleepCoroutine};
const Grandpa::GrandpaState Grandpa::Speak{{2, "Speak"}, "with_dental", &Grandpa::SpeakCoroutine};
const Grandpa::GrandpaState Grandpa::SleepWithoutTeeth{{3, "SleepWithoutTeeth"}, "default", &Grandpa::SleepCoroutine};

void Grandpa::RegisterItem() {
  onTarget.Add(this, &Grandpa::OnTarget);
  OnBoyEvent("grandpa_show_head", this, [this] { SetCurrentState(SleepWithoutTeeth); });
  LetLightBreathe(lightManager, animations, 12, 8);
}

void Grandpa::SetCurrentState(const GrandpaState& state) {
  currentState = &state;
  // Unknown has no action: it is recorded, but skin and animation stay as they are.
  if (!state.Action) return;
  animations->SetSkin(state.SkinName);
  Run((this->*state.Action)());
}

Sequence Grandpa::SpeakCoroutine() {
  animations->Loop("speak2");
  PlaySound("grandpa_speech", object);
  const auto goOn = [this](Ref<Object> hint, Ref<Object>) { Run(BubbleSpeachCoroutine(hint)); };
  Globals::bubblesManager->StartBubble(kStory, object, BubbleType::Speach, BubbleManager::kUntilStopped,
                                       {.idle = goOn});
  co_await Seconds(2);
  animations->Once("speak_gesture", kGestureTrack);
}

Sequence Grandpa::BubbleSpeachCoroutine(Ref<Object> hint) {
  co_await BubbleManager::ShowSlides(hint, BubbleType::Speach, {kRestOfStory.begin(), kRestOfStory.end()},
                                     {.shown = kSlideTime, .fade = kSlideFade});
  // The bubble may be gone when the slides end, or he may be asleep already; setting Sleep again
  // would start the snoring over.
  if (!hint || CurrentState() == Sleep) co_return;
  StopBubble(kStory);
  co_await Seconds(1);
  SetCurrentState(Sleep);
}

Sequence Grandpa::SleepCoroutine() {
  // Read once, before the wait, so that speeding up and slowing down stay paired even if the flag
  // changes meanwhile.
  const bool restoring = LevelSerializer::IsDeserializing;
  if (restoring) SpeedUpAnimation();
  lightManager->StartFadeIn(0);
  lightManager->StartFade(0.5f, 3, Ease::easeInOutSine);
  co_await animations->PlayFromStartPose("snore_start");
  animations->Loop("snore_loop");
  if (restoring) SlowDownAnimation();
}

void Grandpa::OnTarget() {
  // SleepWithoutTeeth does not pass, so the teeth cannot be taken twice.
  if (CurrentState() == Sleep) RunLocked(CollectTeethSequenceCoroutine());
}

Sequence Grandpa::CollectTeethSequenceCoroutine() {
  animations->LoopFromStartPose("effort");
  FadeFakeLightIn(0.2f);
  co_await Boy()->StartEffortSequenceCoroutine({.anim = "effort_dental_take",
                                                .stages = 2,
                                                .Successful = [this] { Successful(); },
                                                .Failure = [this] { Failure(); },
                                                .clickMin = 6,
                                                .timeLimitPositive = true,
                                                .fraction = 0.16f,
                                                .startPose = true});
  FadeFakeLightOut(0.2f);
}

void Grandpa::Successful() {
  BoyRests();
  scene->Item("Teeth")->AddToInventory();
  Disable();
  ForgetHint("image_0_01_hint03_remove_dental");
  // Saved last, when the teeth are in the inventory and he no longer takes clicks.
  Globals::SaveGame("RemoveGrandpaTeeth");
}

void Grandpa::Failure() {
  BoyRests();
  SetCurrentState(Sleep);
}

DESCRIBE(npc_0_01_Grandpa, AItem) {
  type.StoredProperty(
      "CurrentState", [](const Self& self) { return self.CurrentState().value; },
      [](Self& self, int value) {
        for (const auto* state : {&Self::Unknown, &Self::Sleep, &Self::Speak, &Self::SleepWithoutTeeth}) {
          // Sets only the pointer; OnDeserialized then sets the state properly and so starts its
          // action. A number that matches no state leaves the present one.
          if (state->value == value) self.currentState = state;
        }
      });
}
