/*
 * Keeps the boy on his stool until the player urges him down, then lets him walk. Start() runs the
 * listening and the watching sequence side by side; listening ends by moving the shared state to
 * AskGrandpa, the one state in which Update() takes a tap or a stick push. That leads through
 * StartWalk to Walking, by which time the walk lock is gone and the item under the tap, if there
 * was one, becomes his first errand.
 */
#include "chapters/prologue/dayroom/start_sequence.h"

#include "chapters/prologue/dayroom/grandpa.h"

namespace {

constexpr float kStickPush = 0.3f;
// A press above this is meant for the bar.
constexpr float kBarEdge = 5.85f;

}  // namespace

void struct_0_01_StartSequence::Start() {
  DreamHintManager::SetDreamEnabled(false);
  Hints()->SetEnabled(false);
  Dayroom()->Npc<npc_0_01_Grandpa>()->SetCurrentState(npc_0_01_Grandpa::Speak);
  seated_.emplace(InputLock::Holds{.taps = false, .walks = true}, std::source_location::current());
  Dayroom()->RunLocked(GlimkinListenCoroutine());
  watching_ = Run(GlimkinWatchCoroutine());
  Boy()->AddBlocker(this);
}

void struct_0_01_StartSequence::Update() {
  const bool urged = InputManager::clickDown || glm::length(InputManager::analogStick) > kStickPush;
  if (!urged || state() != State::AskGrandpa || InputManager::mousePosition3D.y >= kBarEdge) return;
  // The rest of that tap comes while he gets down, when nothing hears it.
  if (InputManager::clickDown) {
    askedFor_ = UserInterfaceManager::ItemOf(UserInterfaceManager::ColliderAt(Vec2(InputManager::mousePosition3D)));
  }
  // GlimkinMove() leaves AskGrandpa at once, so a further tap can't start the getting down again.
  GlimkinMove();
}

void struct_0_01_StartSequence::GlimkinMove() {
  DreamHintManager::SetDreamEnabled(true);
  Hints()->SetEnabled(true);
  state() = State::StartWalk;
  Dayroom()->RunLocked(GlimkinGetDownCoroutine());
}

Sequence struct_0_01_StartSequence::GlimkinListenCoroutine() {
  const Ref<npc_0_01_Grandpa> grandpa = Dayroom()->Npc<npc_0_01_Grandpa>();
  co_await While([=] { return grandpa->CurrentState() == npc_0_01_Grandpa::Speak; });
  co_await Seconds(1.5f);
  co_await BoyPlays("watch_tv_look_at_grandpa");
  co_await Seconds(1.5f);
  co_await BoyPlays("watch_tv_look_at_grandpa_reverse");
  co_await Seconds(1.1f);

  const Wait asked = BoyPlays("watch_tv_speak");
  // The speech gets a second more than the clip: a clip of 2 seconds gives it 3.
  Say(Boy()->object, "image_0_01_speech_question_knight", asked.seconds + 1);
  co_await asked;
  BoyRests();
  state() = State::AskGrandpa;
  // The watching loop ends if its first round is over before he has asked, and is then started
  // afresh; a round still waiting simply goes on.
  if (!watching_.IsRunning()) watching_ = Run(GlimkinWatchCoroutine());
}

Sequence struct_0_01_StartSequence::GlimkinWatchCoroutine() {
  // Whatever stops him while he sits (the menu, a highlight) leaves him sitting.
  Boy()->MoveSystem()->idleAnimationName = "watch_tv_idle";
  BoyLoops("watch_tv_idle");
  do {
    co_await BoyPlays("watch_tv_blink", {.track = 1});
    co_await RandomSeconds(2, 8);
  } while (state() == State::AskGrandpa);
}

Sequence struct_0_01_StartSequence::GlimkinGetDownCoroutine() {
  Boy()->MoveSystem()->idleAnimationName.clear();
  co_await Over(BoyPlays("watch_tv_get_down").seconds, [](float progress) {
    HeadLight()->off = Lerp(scene_0_01_Main::kSeatedLightOffset, scene_0_01_Main::kStandingLightOffset, progress);
  });
  seated_.reset();
  Dayroom()->seatedLook.GiveBack();
  state() = State::Walking;
  Globals::SaveGame("StartPlaying");
  // Comes last, for Blocking() holds until the state is Walking. A stick push leaves askedFor_
  // empty, and the item may have been disabled while he got down.
  if (askedFor_ && askedFor_->IsActiveAndEnabled()) Boy()->OrderTo(askedFor_);
}

REGISTER(struct_0_01_StartSequence, Component);
