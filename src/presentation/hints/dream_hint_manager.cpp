/*
 * Runs a dream hint from start to waking: the dreamer comes to rest, goes where he can dream,
 * falls asleep under a bubble with the first unsolved dream, and wakes at a tap. StartDream
 * settles the body and the dream, and DreamSequenceCoroutine keeps the input locked around Dream,
 * which opens the lock only while it waits for the tap. CancelDreamHint just sets a flag, so Dream
 * must look at it after its waits. The lists of unsolved dreams can be shared between bodies.
 */
#include "presentation/hints/dream_hint_manager.h"

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "presentation/hints/bubble_manager.h"
#include "presentation/hints/bubble_sheets.h"
#include "presentation/lights/light_manager.h"

namespace {

constexpr float kSubroomSwitchTime = 0.6f;
constexpr float kRestingSpeed = 0.1f;
constexpr float kFarFromGlimkin = 8;
constexpr float kCameraSecondsPerUnit = 0.16f;

// One switch for every manager, since it belongs to the file and not to an object. It is on again
// after each level's unloading, whoever switched it off.
bool dreamEnabled = true;
[[maybe_unused]] const bool kEnablesAtEveryLevel = (Levels::onUnloaded.Add([] { dreamEnabled = true; }), true);

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

std::vector<std::string> NamesOn(std::string_view sheet) {
  std::vector<std::string> names;
  for (const auto& [name, picture] : BubbleSheets::Load(sheet)) names.push_back(name);
  return names;
}

// Tells whether the name is known at all, not whether it was still unsolved. Forgetting a dream
// twice is therefore no error, while a name that is on no sheet is.
bool Forget(std::string_view name, const std::vector<std::string>& known, std::vector<std::string>& unsolved) {
  std::erase(unsolved, name);
  return std::ranges::find(known, name) != known.end();
}

void FadeHeadLight(float brightness, float seconds) {
  if (InitManagers::LevelSays(&InitManagers::daylight)) return;
  Globals::glimkin->lightManager->StartFade(brightness, seconds, Ease::easeInOutSine);
}

void InhaleEvent() { FadeHeadLight(0.8f, 1.2f); }
void ExhaleEvent() { FadeHeadLight(0.5f, 0.7f); }

// Keeps the lone head from turning, and tells how fast it still goes.
float SteadyHead() {
  const Ref<Body2D> head = Globals::glimkin->object->Find<Body2D>();
  // Zero counts as at rest, so a body other than the lone head never holds up ComeToRest.
  if (!head || !Globals::glimkin->IsLoneHead()) return 0;
  head->fixedAngle = true;
  return glm::length(head->velocity);
}

Sequence WaitForCamera(float seconds) {
  co_await Seconds(seconds);
  co_await EndOfFrame();
}

}  // namespace

// Both lists of a set start out equal. The plain one keeps all the names for ForgetDream to check
// against, and the order loses those that are solved.
void DreamHintManager::OnCreate() {
  *dreamsOrder = dreams = NamesOn(BubbleSheets::kDreams);
  *dreamsOrder2 = dreams2 = NamesOn(BubbleSheets::kSecondDreams);
}

// A body that he takes later, as the head takes the fish, breathes in his dreams as well as the one he started in.
void DreamHintManager::OnFrame() {
  if (!Globals::glimkin) return;
  const Ref<AnimationsFramework> animations = Globals::glimkin->MoveSystem()->GetActiveAnimation();
  // Those already in breathing_ are passed over, or each frame would add the callbacks to the same
  // animation again.
  if (!animations || std::ranges::find(breathing_, animations) != breathing_.end()) return;
  animations->AddEventCallback("inhale", this, InhaleEvent);
  animations->AddEventCallback("exhale", this, ExhaleEvent);
  breathing_.push_back(animations);
}

void DreamHintManager::ForgetDream(std::string_view name) {
  if (!Forget(name, dreams, *dreamsOrder)) Log::Error("ForgetDream({})  hint doesn't exist", name);
}

void DreamHintManager::ForgetDream2(std::string_view name) {
  if (!Forget(name, dreams2, *dreamsOrder2)) Log::Error("ForgetDream2({})  hint doesn't exist", name);
}

std::string DreamHintManager::CurrentDreamName() const { return dreamsOrder->empty() ? "" : dreamsOrder->front(); }

// Goes by the set of the present subroom, while CurrentDreamName looks at the first set wherever
// he is. Neither asks whether dreams are enabled.
std::string DreamHintManager::DreamToShow() const {
  const Names& unsolved = UnsolvedHere();
  return unsolved.empty() ? "" : unsolved.front();
}

void DreamHintManager::CloneDreamsFrom(Ref<Glimkin> other) {
  // Takes over the lists themselves and not copies of them: a dream forgotten by one body is then
  // gone for the other too.
  dreamsOrder = other->dreamHints->dreamsOrder;
  dreamsOrder2 = other->dreamHints->dreamsOrder2;
}

void DreamHintManager::SetDreamEnabled(bool enabled) { dreamEnabled = enabled; }

DreamActing DreamHintManager::UsualActing() {
  return {.start = "dream_start", .loop = "dream_loop", .reverse = "dream_reverse"};
}

void DreamHintManager::SetBodyToStandardGlimkin(const DreamActing& acting) {
  // Read before the assignment, because StartDream passes dreamer_.acting itself, which the next
  // statement overwrites.
  const bool resetRotation = acting.resetRotation;
  dreamer_ = {.body = Globals::glimkin->object,
              .animations = Globals::glimkin->MoveSystem()->GetActiveAnimation(),
              .acting = UsualActing()};
  dreamer_.acting.resetRotation = resetRotation;
}

void DreamHintManager::SetBodyToGameObject(Ref<Object> body, Ref<AnimationsFramework> animations,
                                           const DreamActing& acting) {
  Dreamer lent{.body = body, .animations = animations, .acting = acting, .standardGlimkinBody = false};
  // A name left empty is taken from the present dreamer, so a body may bring only a loop of its
  // own and keep the start and reverse set before. This has to happen before dreamer_ is replaced.
  for (const auto name : {&DreamActing::start, &DreamActing::loop, &DreamActing::reverse}) {
    if ((acting.*name).empty()) lent.acting.*name = dreamer_.acting.*name;
  }
  dreamer_ = std::move(lent);
}

const DreamHintManager::Names& DreamHintManager::UnsolvedHere() const {
  const Ref<SubGameScene> here = GameSceneManager::actualSubScene;
  return here && here->UsesSecondHintSet() ? *dreamsOrder2 : *dreamsOrder;
}

bool DreamHintManager::HasDreamToShow() const { return dreamEnabled && !UnsolvedHere().empty(); }

void DreamHintManager::StartDream() {
  if (!dreamEnabled) return;
  // Refreshed at each start, as his active animation may have changed since the last dream. A lent
  // body is left as it was set.
  if (dreamer_.standardGlimkinBody) SetBodyToStandardGlimkin(dreamer_.acting);
  const Names& unsolved = UnsolvedHere();
  if (!unsolved.empty()) Run(DreamSequenceCoroutine(unsolved.front()));
}

void DreamHintManager::CancelDreamHint() {
  cancelDreamHint = true;
  show = false;
}

Sequence DreamHintManager::DreamSequenceCoroutine(std::string name) {
  // Held here and only lent to Dream, so that whichever way Dream returns, the lock is released
  // when this sequence ends.
  std::optional<InputLock> lock;
  lock.emplace(std::source_location::current());
  co_await Seconds(0.2f);
  dreamSequenceCoroutineInProgress = true;
  cancelDreamHint = false;
  co_await Dream(std::move(name), &lock);
  dreamSequenceCoroutineInProgress = false;
  co_await EndOfFrame();
}

Sequence DreamHintManager::Dream(std::string name, std::optional<InputLock>* lock) {
  if (Globals::glimkin->MoveSystem()->updateAnalogEnabled) Globals::glimkin->StopMoveKeepingAnimation();
  if (dreamer_.animations) co_await ComeToRest(dreamer_.animations);
  if (cancelDreamHint) co_return;
  co_await GoWhereHeCanDream();
  if (cancelDreamHint) co_return;

  const float cameraTime = CameraMoveTime();
  if (cameraTime > 0) {
    GameSceneManager::actualSubScene->MoveCamera(dreamer_.body->Position(), cameraTime, {.ease = Ease::easeInOutSine});
    co_await WaitForCamera(cameraTime);
    if (cancelDreamHint) co_return;
  }

  // A copy, so that setting another body during the dream does not change who wakes from it.
  const Dreamer dreamer = dreamer_;
  const Ref<BubbleManager> bubbles = Globals::bubblesManager;
  show = showedOnce = true;
  bubbles->StartBubble(name, dreamer.body, BubbleType::Dream, BubbleManager::kUntilStopped);
  co_await FallAsleep(dreamer);

  lock->reset();
  co_await WaitForTap();
  // The bubble is stopped before the check for an interruption, so it closes after a death as
  // well. It may already have closed by itself, and then there is no fade to wait for.
  const bool wasOpen = bubbles->StopBubble(name);
  if (IsInterrupted()) co_return;
  if (wasOpen) co_await Seconds(bubbles->HintFadeOutTime());
  if (cancelDreamHint) co_return;

  lock->emplace(std::source_location::current());
  if (dreamer.animations) co_await WakeUp(dreamer);
  // The camera goes back only if it was moved, and takes as long as on the way there.
  if (cameraTime > 0 && !cancelDreamHint) {
    GameSceneManager::actualSubScene->ReturnMoveCamera(cameraTime, Ease::easeInOutSine);
    co_await WaitForCamera(cameraTime);
  }
  if (cancelDreamHint) co_return;
  // Until show is cleared the hint button ignores presses, so no new dream starts from it in this
  // frame.
  co_await NextFrame();
  show = false;
}

Sequence DreamHintManager::ComeToRest(Ref<AnimationsFramework> animations) {
  if (isHiding()) onLeaveHiding();
  // The head must have slowed to kRestingSpeed, and none of these animations may still be playing.
  // Hiding is asked anew each time, so the hide animations count only while it lasts.
  co_await While([animations] {
    const std::string_view playing = animations->Playing();
    return SteadyHead() > kRestingSpeed ||
           IsOneOf(playing, {"vomit_reverse", "drawer_reach_reverse", "electrocute_cooldown", "electrocute_loop"}) ||
           (isHiding() && IsOneOf(playing, {"hide_head", "hide_head_loop", "hide_head_reverse"}));
  });
}

Sequence DreamHintManager::GoWhereHeCanDream() {
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  // It is asked first, because not every close-up belongs to the main subroom.
  if (!subroom->LeaveForDream()) {
    // With movingScene set he dreams where he is, and the wait for a switch is left out too.
    if (subroom->movingScene) co_return;
    GameSceneManager::StartSceneWithName("Subroom_Main");
  }
  co_await Seconds(kSubroomSwitchTime);
}

// Zero when the camera stays.
float DreamHintManager::CameraMoveTime() const {
  const Vec2 body = dreamer_.body->Position();
  if (!GameSceneManager::actualSubScene->dreamHintMoveCamera) return 0;
  // His own body is at distance 0, so the camera moves only for a lent one more than 8 away. If
  // that one is 5 from the camera, the move takes 0.16 * 5 = 0.8 seconds.
  if (Globals::Vector3DistanceXY(body, Globals::glimkin->object->Position()) <= kFarFromGlimkin) return 0;
  return kCameraSecondsPerUnit * Globals::Vector3DistanceXY(body, Camera::Main()->object->Position());
}

Sequence DreamHintManager::FallAsleep(Dreamer dreamer) {
  // Refers to this coroutine's own copy of the dreamer, and so stays valid across the waits below.
  const DreamActing& acting = dreamer.acting;
  if (acting.resetRotation) dreamer.body->SetRotation(0);
  if (dreamer.animations) {
    if (dreamer.standardGlimkinBody) dreamer.animations->SetStartPose();
    co_await dreamer.animations->Play(acting.start, {.track = acting.track});
    dreamer.animations->Loop(acting.loop, acting.track);
  }
  co_await EndOfFrame();
}

Sequence DreamHintManager::WaitForTap() const {
  while (!InputManager::clickUp && !IsInterrupted()) {
    // Called for its effect: it keeps the head from turning as long as he sleeps.
    SteadyHead();
    co_await NextFrame();
  }
}

bool DreamHintManager::IsInterrupted() const {
  return cancelDreamHint || Globals::glimkin->dead || Globals::glimkin->gameOverCoroutineInProgress;
}

Sequence DreamHintManager::WakeUp(Dreamer dreamer) {
  const DreamActing& acting = dreamer.acting;
  const Ref<AnimationsFramework> animations = dreamer.animations;
  if (!Globals::glimkin->keepsLightAfterDream) FadeHeadLight(1, 0.4f);
  animations->SetTimeScale(1);
  co_await animations->PlayFromStartPose(acting.reverse, {.track = acting.track});
  // An empty start pose means the usual one, kKeepPose leaves him as the reverse ended, and any
  // other name is an animation played once.
  if (acting.startPose.empty()) {
    animations->SetStartPose();
  } else if (acting.startPose != DreamActing::kKeepPose) {
    animations->Once(acting.startPose, acting.track);
  }
  animations->SetTimeScale(0.5f);
}

DESCRIBE(DreamHintManager, Component) {
  using Names = Self::Names;
  // A restore fills the lists in place, since another body may share them.
  type.StoredProperty(
      "dreamsOrder", [](const Self& self) { return *self.dreamsOrder; },
      [](Self& self, const Names& names) { *self.dreamsOrder = names; });
  type.StoredProperty(
      "dreamsOrder2", [](const Self& self) { return *self.dreamsOrder2; },
      [](Self& self, const Names& names) { *self.dreamsOrder2 = names; });
  type.Shown("show", [](const Self& self) { return self.show; });
  // Follows from dreamsOrder, so restoring that list restores this too.
  type.Shown("CurrentDreamName", &Self::CurrentDreamName);
  type.Shown("IsDreaming", &Self::IsDreaming);
}
