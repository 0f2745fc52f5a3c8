/*
 * Makes clocks strike the hour and, at midnight, show a ghost. Clockwork holds the shared part:
 * its owner fills in both animation references, calls WindUp once and then Tick every frame. Tick
 * starts either a plain strike or the show that the owner passes in, and keeps its handle so that
 * the two cannot overlap. The item version locks input and hides the boy from the chicken during
 * the show, while the component version does neither.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"
#include "chapters/clock_hands.h"

namespace {

// Separate tracks let the pendulum swing on while the clock strikes, and let the ghost drift while
// its mood changes.
constexpr int kPendulumTrack = 1;
constexpr int kStrikeTrack = 2;
constexpr int kGhostMoodTrack = 1;
constexpr int kGhostDriftTrack = 2;

// What both kinds of clock do: strike when the hour hand has moved on, and at midnight call up a ghost.
class Clockwork {
 public:
  Ref<AnimationsFramework> animations, ghostAnimations;

  void WindUp(Ref<Component> owner, Ref<LightManager> light) {
    animations->Loop("pendulum", kPendulumTrack);
    light->StartFadeOut(0);
    animations->AddEventCallback("light_start", owner.Get(), [light] { light->StartFadeIn(0); });
    animations->AddEventCallback("light_end", owner.Get(), [light] { light->StartFadeOut(0); });
    ghostAnimations->LookForSkeletonAnimation();
    ghostAnimations->meshRenderer->SetEnabled(false);
  }

  // Every frame. An hour that comes while it is still striking is passed over.
  void Tick(Ref<Component> owner, const std::function<SequenceHandle()>& startGhostShow) {
    const float hour = mono_1_01_ClockH::hour;
    // The first call has no old hour and falls back to the current one, so a clock does not strike
    // on loading. A change from 3 to 4 gives four strikes.
    if (std::exchange(hourOld, hour).value_or(hour) == hour || strike_.IsRunning()) return;
    // Midnight is taken from the local time of day, not from the hand, which cannot tell it from
    // noon.
    const bool midnight = Time::LocalTimeOfDay().hours().count() == 0;
    strike_ = midnight ? startGhostShow() : owner->Run(StrikeSequenceCoroutine(static_cast<int>(hour)));
  }

  Sequence ShowGhost() {
    PanKitchenTo(ghostAnimations->object->Position().x);
    co_await Seconds(1);
    // Awaited inside the show, so the twelve strikes and the ghost count as one running strike for
    // Tick.
    co_await StrikeSequenceCoroutine(12);

    const Ref<AnimationsFramework> ghost = ghostAnimations;
    ghost->meshRenderer->SetEnabled(true);
    ghost->LoopFromStartPose("oscilation_mix", kGhostDriftTrack);
    ghost->Loop("happy_loop", kGhostMoodTrack);
    // Eases alpha from 0 to 1, with about 0.71 at the halfway point; the cosine below takes it
    // back to 0.
    co_await Over(1, [ghost](float progress) { ghost->SetAlpha(std::sin(progress * kPi / 2)); });
    co_await Seconds(8);
    ghost->Loop("scared_loop", kGhostMoodTrack);
    co_await Seconds(4);
    co_await Over(0.5f, [ghost](float progress) { ghost->SetAlpha(std::cos(progress * kPi / 2)); });
    ghost->meshRenderer->SetEnabled(false);
    ghost->StopAnimations();
    MainRoom()->ReturnMoveCamera(1);
  }

 private:
  Sequence StrikeSequenceCoroutine(int times) {
    for (int strike = 0; strike < times; ++strike) co_await animations->Play("strike", {.track = kStrikeTrack});
  }

  std::optional<float> hourOld;
  SequenceHandle strike_;
};

}  // namespace

// Everything stops for its ghost, and the chicken leaves him alone.
class item_1_05B_Clock : public AItem {
 public:
  void RegisterItem() override {
    works_.animations = animations;
    works_.ghostAnimations = meshes["skel_1_05B_ghost"]->Get<AnimationsFramework>();
    works_.WindUp(this, lightManager);
    onLogic.Add(this, [this] { works_.Tick(this, [this] { return RunLocked(GhostSequenceCoroutine()); }); });
  }

 private:
  Sequence GhostSequenceCoroutine() {
    bool& hidden = mono_1_05B_HideManager::gkHidden;
    // Remembers whether this sequence did the hiding. If he was already hidden, shelters is false
    // and he stays hidden afterwards.
    bool shelters = !std::exchange(hidden, true);
    if (!MainRoom()->IsCurrent()) {
      BackToKitchen();
      BoyRests();
      // Runs beside the wait for the kitchen, so the pause lasts 2 seconds or as long as the
      // switch takes, whichever is longer.
      const SequenceHandle pause = Run(After(2, [] {}));
      co_await Until([] { return MainRoom()->IsCurrent(); });
      // The fridge has just let go of him.
      shelters = !std::exchange(hidden, true) || shelters;
      co_await pause;
    }

    Globals::soundSystem->ChangeMusicVolume("Subroom_Main", 1, 0.2f);
    // A hiding move already under way is left to finish.
    if (!mono_1_05B_HideManager::hideInProgress) Boy()->StopMove();
    co_await works_.ShowGhost();
    Globals::soundSystem->ChangeMusicVolume("Subroom_Main", 1);
    co_await Seconds(1);

    if (shelters) hidden = false;
    Globals::SetAchievement("ACHIEVEMENT_11_MOTHER_I_MISS_YOU");
  }

  Clockwork works_;
};
REGISTER(item_1_05B_Clock, AItem);

// For a clock that is no item. The game goes on while its ghost shows.
class mono_1_05B_Clock : public Component {
 public:
  void OnStart() override {
    works_.animations = object->Get<AnimationsFramework>();
    works_.ghostAnimations = object->Child("skel_1_05B_ghost")->Get<AnimationsFramework>();
    works_.WindUp(this, object->Child("Light")->Get<LightManager>());
  }

  void OnFrame() override {
    works_.Tick(this, [this] { return Run(GhostSequenceCoroutine()); });
  }

 private:
  Sequence GhostSequenceCoroutine() {
    co_await works_.ShowGhost();
    co_await Seconds(1);
  }

  Clockwork works_;
};
REGISTER(mono_1_05B_Clock, Component);
