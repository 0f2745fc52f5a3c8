#include "chapters/ch5_attic_bunny/snotty_bunny/room_items.h"

namespace {

constexpr char kNextLevel[] = "5_05B_PossessedGrandpa";
// Once it has come down, the box stands before the dog, which plays it from behind.
constexpr float kBoxInFrontZ = -3.2f;
// How many laps of its fright the dog waits out while the tune plays.
constexpr float kFrightLaps = 10;

Ref<AnimationsFramework> Dog() { return Globals::devirez->animations; }

}  // namespace

void item_5_02_Window::HideMaskAndFront() {
  if (const Ref<Object>* mask = meshes.Find("bg_window_mask")) (*mask)->SetActive(false);
}

void item_5_02_Window::OnDeserialized() { SkipToEndOf("break"); }

void item_5_02_Box::RegisterItem() {
  onTarget.Add(this, Locked(&item_5_02_Box::PlayWithDogSequenceCoroutine));
  animations->AddEventCallback("box_in_front", this, &item_5_02_Box::BoxInFrontEvent);
  Dog()->AddEventCallback("box_hit", this, &item_5_02_Box::BoxHitEvent);
}

void item_5_02_Box::OnDeserialized() { SkipToEndOf(currentAnimationName); }

void item_5_02_Box::FallFromShelf() {
  currentAnimationName = "fall_from_shelf";
  animations->Once(currentAnimationName);
}

void item_5_02_Box::BoxHitEvent() {
  currentAnimationName = "music_box";
  animations->Once(currentAnimationName);
}

void item_5_02_Box::BoxInFrontEvent() {
  const Vec3 at = object->Position();
  object->SetPosition({at.x, at.y, kBoxInFrontZ});
}

// The dog winds it up with a paw, and the tune frightens it a while before it is glad of it.
Sequence item_5_02_Box::PlayWithDogSequenceCoroutine() {
  const Ref<AnimationsFramework> dog = Dog();
  co_await dog->Play("box_use");
  dog->SetStartPose();
  dog->Loop("fear_loop");
  co_await Seconds(kFrightLaps * dog->DurationToAnimationEnd());
  dog->SetStartPose();
  dog->Loop("fly_happy");
  Disable();
  co_await NextFrame();
}

void item_5_02_Door::RegisterItem() {
  Disable();
  onTarget.Add(this, Locked(&item_5_02_Door::OpenSequenceCoroutine));
}

// A door that is shut opens and lets him out at once; through one that stood open he walks on into the dark, which
// blackens him for the second half of his way.
Sequence item_5_02_Door::OpenSequenceCoroutine() {
  if (!open) {
    open = true;
    co_await animations->Play("open");
  } else {
    const Ref<AnimationsFramework> boy = Boy()->animations;
    boy->Once("exit");
    const float length = boy->DurationToAnimationEnd();
    for (float t = 0; t < length; t += Time::Delta()) {
      if (t / length > 0.5f) {
        Color& color = boy->skeletonAnimation->color;
        color.r = color.g = color.b = 1 - 2 * t / length;
      }
      co_await NextFrame();
    }
  }
  scene->changeVolumeFadeOut = true;
  ExitToLevel(kNextLevel);
  co_await NextFrame();
}

REGISTER(item_5_02_Window, AItem);
REGISTER(item_5_02_WindowCenter, AItem);
DESCRIBE(item_5_02_Box, AItem) { STORED(currentAnimationName); }
DESCRIBE(item_5_02_Door, AItem) { FIELD(open); }
