/*
 * Two close-up subrooms widen his head light as they begin to fade in and narrow it again once
 * they have faded out. The vacuum one also ties events in the hand's animation to the transistor
 * and the switch, so each item reacts when the animation reaches its event.
 */
#include "chapters/ch5_attic_bunny/snotty_bunny/closeups.h"

#include "chapters/ch5_attic_bunny/snotty_bunny/medkit.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"

namespace {

// His light opens up in the close-ups, and narrows again to the room's.
constexpr Vec2 kRoomLight = {11, 3};
// Only y differs from the room's light, 11 against 3; x stays at 11.
constexpr Vec2 kCloseUpLight = {11, 11};
constexpr float kLightEase = 0.5f;

void EaseHeadLight(Vec2 scale) { HeadLight()->StartScale(scale.x, scale.y, kLightEase); }

}  // namespace

void scene_5_02_Medkit::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  EaseHeadLight(kCloseUpLight);
  mono_5_02_RotatinPaw::animationsFramework->Loop("idle");
}

void scene_5_02_Medkit::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  // Narrowing waits for the fade-out to complete, so the close-up keeps its wide light until then.
  EaseHeadLight(kRoomLight);
  SubGameScene::FadeOutCompleted(nextScene);
}

Ref<AnimationsFramework> scene_5_02_Vacuum::glimkinAnimations;

// Once a level: the hand of an earlier load has gone with it.
void scene_5_02_Vacuum::OnStart() {
  SubGameScene::OnStart();
  // The reference is static and shared by every instance; while it is set, returning here keeps
  // both callbacks from being added again.
  if (glimkinAnimations) return;
  glimkinAnimations = AnimationsOf("skel_5_02_B_glimkin");
  const Ref<item_5_02_Transistor> transistor = MainRoom()->Item<item_5_02_Transistor>("Transistor");
  glimkinAnimations->AddEventCallback("transistor_to_socket", transistor.Get(),
                                      &item_5_02_Transistor::TransistorInEvent);
  const Ref<item_5_02_VacuumSwitch> toggle = Item<item_5_02_VacuumSwitch>("VacuumSwitch");
  glimkinAnimations->AddEventCallback("button_pressed", toggle.Get(), &item_5_02_VacuumSwitch::ButtonPressedEvent);
}

void scene_5_02_Vacuum::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  EaseHeadLight(kCloseUpLight);
}

void scene_5_02_Vacuum::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  EaseHeadLight(kRoomLight);
  SubGameScene::FadeOutCompleted(nextScene);
}

REGISTER(scene_5_02_Medkit, SubGameScene);
REGISTER(scene_5_02_Vacuum, SubGameScene);
