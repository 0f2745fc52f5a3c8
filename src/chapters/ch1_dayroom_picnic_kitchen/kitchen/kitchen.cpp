/*
 * Starts the kitchen, either from a checkpoint or with him climbing out of a hole, and ends it
 * with the meal and the door. The eating close-up plays the meal without any input, switches the
 * door to ToOpen and returns to the kitchen. Until then a click on the door hides him; afterwards
 * it opens the door and fades out to the next level. The free functions at the top are small
 * helpers for saving, returning, panning and choosing a stand spot.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/quake.h"

void SaveUnlessDoomed(const std::string& checkpoint) {
  if (!Boy()->IsDoomed()) Globals::SaveGame(checkpoint);
}

void BackToKitchen(const std::string& reverseAnimation) {
  // With the kitchen already current, or a negative fade direction, this does nothing, so a
  // sequence can ask for the return without knowing whether something else was quicker.
  if (!MainRoom()->IsCurrent() && FadeManager::direction >= 0) ReturnToMainRoom(reverseAnimation);
}

void PanKitchenTo(float x) {
  const Vec3 camera = Camera::Main()->object->Position();
  // Just x changes; y and z stay as the camera has them now.
  MainRoom()->MoveCamera(Globals::Vector3WithX(camera, x), 1, {.ease = Ease::easeInOutSine});
}

Ref<Object> NearerToBoy(Ref<Object> first, Ref<Object> second) {
  return Distance(first, Boy()->object) < Distance(second, Boy()->object) ? first : second;
}

// The piece of floor that covers him while he is still down the hole.
class mono_1_05B_FloorMask : public Component {
 public:
  // Static, so that the scene can reach the mask without looking it up. OnCreate has to have run
  // before the scene fades in.
  static inline Ref<Object> floorMask;

  void OnCreate() override { floorMask = object; }
};
REGISTER(mono_1_05B_FloorMask, Component);

class scene_1_05B_Main : public CoveredMainScene {
 public:
  void BeginToFadeIn() override {
    if (firstTime) {
      Log::Info("FIRST TIME LOADING");
      HeadLight()->StartFadeOut(0);
    }
    if (LoadCheckpointOnFirstEntry()) {
      FadeManager::SetFadeColor();
      mono_1_05B_QuakeManager::InitQuakeList();
    }
    mono_1_05B_FloorMask::floorMask->SetActive(false);
    // Asked before the base class begins the fade-in, so the answer describes the situation on
    // arrival.
    const bool isNewGame = IsNewGame();
    CoveredMainScene::BeginToFadeIn();
    // In a new game the light is left dark here, because LightSequenceCoroutine brings it up
    // later.
    if (!isNewGame) HeadLight()->StartFadeIn(0);
  }

  void StartNewGame() override { RunLocked(StartSequenceCoroutine()); }

  void FadeInCompleted() override {
    SubGameScene::FadeInCompleted();
    fadeDestinationColor2 = kBlack;
  }

 private:
  // He is away for 3 seconds, then the mask covers the hole for 2 more before he climbs out. The
  // light sequence starts at 3 seconds and waits 2 itself, so the light begins to rise at 5
  // seconds, just as he appears.
  Sequence StartSequenceCoroutine() {
    const Ref<Renderer> puppet = Boy()->object->Child("Mesh/skel_1_05B_glimkin")->Get<Renderer>();
    Boy()->object->SetActive(false);
    co_await Seconds(3);

    Run(LightSequenceCoroutine());
    mono_1_05B_FloorMask::floorMask->SetActive(true);
    puppet->SetEnabled(false);
    co_await Seconds(2);

    puppet->SetEnabled(true);
    Boy()->object->SetActive(true);
    co_await BoyActs("comes_hole");
    // Once he is out, the mask would cover nothing but the hole he came from.
    mono_1_05B_FloorMask::floorMask->SetActive(false);
  }

  static Sequence LightSequenceCoroutine() {
    HeadLight()->StartFadeOut(0);
    co_await Seconds(2);
    HeadLight()->StartFadeIn(1, Ease::easeInSine);
  }
};
REGISTER(scene_1_05B_Main, CoveredMainScene);

// A hiding place until he has eaten, and then the way out.
class item_1_05B_Door : public AItem {
 public:
  enum class State { ToHide, ToOpen, ToEnter };

  void RegisterItem() override {
    ChangeState(State::ToHide);
    onTarget.Add(this, &item_1_05B_Door::OnTarget);
  }

 private:
  void OnTarget() {
    if (IsIn(State::ToOpen)) {
      RunLocked(OpenSequenceCoroutine());
    } else {
      Run(mono_1_05B_HideManager::HideSequenceCoroutine(this, HidingDepth::BeforeHim));
    }
  }

  Sequence OpenSequenceCoroutine() {
    // After the meal the last dream shows the way out, two screens away from the bones, before the ache gets worse.
    ForgetHint("image_1_05B_hint12_go_to_door");
    co_await BoyActs("door_reach");
    animations->Once("open_start");
    // Not waited for, so the fade runs while the door is still opening.
    FadeOutToLevel("2_04_DeverurPuzzle", 3);
    co_await animations->ToEnd();
  }
};
DESCRIBE(item_1_05B_Door, AItem) { STATES(ToHide, ToOpen, ToEnter); }

// The boy at his meal.
class item_1_05B_E_Background : public AItem {
 public:
  float eatLoopTime = 1.5f;

  Sequence StartIntroCoroutine() {
    animations->Loop("sweet_eyes_mix");
    co_await animations->Play("eat_start", {.track = kEatingTrack});
    Run(EatLoopCoroutine());
    // Whole bursts are counted, so the time can run over. With an eatLoopTime of 1.5 and flights
    // of 0.6 seconds, elapsed goes 0.6, 1.2, 1.8, and the loop stops after three bursts.
    for (float elapsed = 0; elapsed < eatLoopTime;) {
      animations->Once(fmt::format("particle_mix{}", 1 + Random::Index(3)), kScrapsTrack);
      const float flight = animations->DurationToAnimationEnd(kScrapsTrack);
      co_await Seconds(flight);
      elapsed += flight;
    }
    // EatLoopCoroutine sees this at the end of its current lap and goes over to eat_finish. The 4
    // seconds leave time for that before the close-up is left.
    eating = false;
    co_await Seconds(4);
    // Changed before the return, so that the door is already the way out when the kitchen shows
    // again.
    MainRoom()->Item("Door")->ChangeState(item_1_05B_Door::State::ToOpen);
    BackToKitchen("eat_chicken_reverse");
  }

 private:
  static constexpr int kEatingTrack = 1;
  static constexpr int kScrapsTrack = 2;

  Sequence EatLoopCoroutine() {
    // Set again on each start, since the end of a meal leaves it false.
    eating = true;
    while (eating) {
      animations->Loop("eat_loop", kEatingTrack);
      co_await animations->ToEnd({.track = kEatingTrack});
    }
    animations->Loop("eat_finish", kEatingTrack);
  }

  bool eating = true;
};
DESCRIBE(item_1_05B_E_Background, AItem) { FIELD(eatLoopTime); }

class scene_1_05B_E_eats : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    // The lock has to last from this callback to FadeOutCompleted, which is why it sits in an
    // optional member and not in a local variable.
    watched_.emplace(std::source_location::current());
  }

  void FadeInCompleted() override {
    SubGameScene::FadeInCompleted();
    const auto actor = Item<item_1_05B_E_Background>("BackgroundActor");
    actor->Run(actor->StartIntroCoroutine());
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    SubGameScene::FadeOutCompleted(nextScene);
    watched_.reset();
  }

 private:
  // It is only watched.
  std::optional<InputLock> watched_;
};
REGISTER(scene_1_05B_E_eats, SubGameScene);
