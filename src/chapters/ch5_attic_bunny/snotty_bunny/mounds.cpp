/*
 * Both mounds test in OnLogic whether the boy's x lies between their two helpers, and act on the
 * change against the flag kept from the pass before; that flag must be updated last, or the change
 * is lost. The left mound switches his way of walking. The right one drives its light, the dog's
 * fear object and a camera pan, and after a delay sets globalLightedByHead, which the moths' timer
 * reads as the signal to fly into it.
 */
#include "chapters/ch5_attic_bunny/snotty_bunny/mounds.h"

#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/fear.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"
#include "core/player/move_component.h"

namespace {

// Tells the walking body from his other forms: only this object can be in the left mound's snot.
constexpr char kWalkingBody[] = "GlimkinWalking_5_02";
constexpr char kBodyThought[] = "image_5_02_thought_body";
constexpr float kThoughtSeconds = 2;
// He wades through the snot, and walks on the boards.
constexpr float kSnotSpeed = 0.6f;
constexpr float kFloorSpeed = 3.5f;

// The head must sit in the right mound this long before it counts as lit.
constexpr float kLightDelay = 0.8f;
constexpr float kLightFade = 0.6f;
// The hint pan shows the mound from further left.
constexpr float kPan = 5;
constexpr float kPanSeconds = 2;
constexpr float kPanBackSeconds = 1;

// Both puppets of a mound, its dome and its lip, quiver together.
void Quiver(AItem& mound, std::string_view animation) {
  for (const auto& [name, mesh] : mound.meshes) {
    if (const Ref<AnimationsFramework> puppet = mesh->Find<AnimationsFramework>()) puppet->Once(animation);
  }
}

// Both borders are excluded, so standing exactly on a helper counts as outside.
bool Between(float x, const AItem& mound) {
  return mound.helpers["LeftHelper"]->Position().x < x && x < mound.helpers["RightHelper"]->Position().x;
}

}  // namespace

void item_5_02_SnotMoundLeft::AwakeItem() {
  // The flag is static and outlives the item, so a value left from an earlier visit to the room is
  // cleared here.
  inSnot = false;
  walkingGlimkin = World::Get(kWalkingBody)->Get<Glimkin>();
}

void item_5_02_SnotMoundLeft::RegisterItem() {
  onLogic.Add(this, &item_5_02_SnotMoundLeft::OnLogic);
  onClick.Add(this, &item_5_02_SnotMoundLeft::OnClick);
}

void item_5_02_SnotMoundLeft::OnLogic() {
  const Ref<Glimkin> boy = Boy();
  inSnot = boy->object->name == kWalkingBody && Between(boy->object->Position().x, *this);
  AMoveComponent& move = *boy->MoveSystem();
  // Copied before StopMove, so that the interrupted walk can be started again below. A zero
  // position without an item counts as having had no goal.
  const Vec2 target = move.targetPosition;
  const Ref<AItem> targetItem = move.targetItem;
  if (inSnot != inSnotOld) {
    Quiver(*this, "wiggle");
    boy->StopMove();
    if (inSnot) {
      move.SetMoveSound("");
      move.ChangeMovingMode("snot_walk", "", kSnotSpeed);
    } else {
      move.SetMoveSound("walk_floor");
      move.ChangeMovingMode("walk", "", kFloorSpeed);
    }
    // He goes on to where he was going, at his new pace.
    if (target != Vec2() || targetItem) move.StartMove(target, targetItem);
  }
  inSnotOld = inSnot;
}

// One helper serves all taps and is moved to the pointer each time.
Ref<Object> item_5_02_SnotMoundLeft::GetStandHelper() {
  const Ref<Object> stand = helpers["StandHelper"];
  stand->SetPosition(InputManager::mousePosition3D);
  return stand;
}

void item_5_02_SnotMoundLeft::OnClick() {
  if (!lookAtBodyInProgress) RunLocked(LookAtBodySequence());
}

// The head, seeing the small body lying in the snot, thinks of it as his own.
Sequence item_5_02_SnotMoundLeft::LookAtBodySequence() {
  const Ref<Glimkin> boy = Boy();
  // Leaves before the flag is set; set any earlier, it would stay true and block later clicks.
  if (boy->moveTypeEnum == AGlimkin::MoveTypeEnum::Roll && boy->object->Get<Body2D>()->gravityScale == 0) co_return;
  lookAtBodyInProgress = true;
  boy->StopMove();
  Think(boy->object, kBodyThought, kThoughtSeconds);
  co_await Seconds(kThoughtSeconds);
  lookAtBodyInProgress = false;
}

void item_5_02_SnotMoundRight::AwakeItem() {
  // As with the left mound's flag, the static one below would otherwise carry over from an earlier
  // visit.
  lightedByHead = false;
  fearObject = object->Child("ColliderDevirezFear")->Get<mono_5_02_DevirezFearObject>();
  globalLightedByHead = false;
}

void item_5_02_SnotMoundRight::RegisterItem() {
  onLogic.Add(this, &item_5_02_SnotMoundRight::OnLogic);
  // A fade of 0 seconds: the mound starts out dark.
  lightManager->StartFadeOut(0);
  OnBoyEvent("snot_shake", this, &item_5_02_SnotMoundRight::SnotShakeEvent);
  moths = scene->Npc<npc_5_02_Moths>("Moths");
  snottyBunny = scene->Npc<npc_5_02_SnottyBunny>("SnottyBunny");
}

void item_5_02_SnotMoundRight::SnotShakeEvent() { Quiver(*this, "hit"); }

void item_5_02_SnotMoundRight::OnLogic() {
  const float x = Boy()->object->Position().x;
  const float right = helpers["RightHelper"]->Position().x;
  if (snottyBunny->eatMoths && scene->cameraMoved) ReturnCamera();

  lightedByHead = Between(x, *this);
  // One delay runs at a time. A head that enters, leaves after 0.5 seconds and is back at 0.6
  // lights the mound at 0.8, not at 1.4. The fear object doesn't wait for this and follows the
  // head at once.
  if (lightedByHead && !delayedLightedByHeadInProgress && !globalLightedByHead) Run(DelayedLightedByHead());
  if (lightedByHead) {
    fearObject->Enable();
  } else {
    fearObject->Disable();
  }

  const bool entered = lightedByHead && !lightedByHeadOld;
  const bool left = !lightedByHead && lightedByHeadOld;
  if (entered) lightManager->StartFadeIn(kLightFade);
  if (left) {
    lightManager->StartFadeOut(kLightFade);
    // Cleared in the same pass in which he leaves, while the light itself takes 0.6 seconds to
    // fade.
    globalLightedByHead = false;
  }

  const Ref<Glimkin> dog = Globals::devirez;
  // The pan is for a dog that rests to the right of the mound with the lamp burning, and only
  // while neither its fright nor the bunny's following, returning or eating is under way.
  if (entered && dog->object->Position().x > right && !dog->IsWalking() && item_5_02_Lamp::lighting &&
      !dog->ShownAnimations()->IsPlaying("fear_loop") && !snottyBunny->followingDevirez &&
      !snottyBunny->returningFromFollow && !snottyBunny->eatMoths) {
    RunLocked(PanSequence());
  }
  // Leaving to the right brings the camera back; leaving to the left, towards what the pan shows,
  // keeps it there.
  if (scene->cameraMoved && left && x > right) ReturnCamera();
  lightedByHeadOld = lightedByHead;
}

// A head that is gone again before the delay ends still lights the mound when it does, until it next leaves.
Sequence item_5_02_SnotMoundRight::DelayedLightedByHead() {
  delayedLightedByHeadInProgress = true;
  co_await Seconds(kLightDelay);
  globalLightedByHead = true;
  delayedLightedByHeadInProgress = false;
}

// The camera looks left, to where the bunny waits, while he goes on rolling.
Sequence item_5_02_SnotMoundRight::PanSequence() {
  // A second pan on top of the first would shift the margin by another 5, of which ReturnCamera
  // gives back only one.
  if (!scene->cameraMoved) {
    const CameraMovement& camera = *scene->cameraMovement;
    fx = camera.cameraOffsetFollowing.x;
    // The camera's present place is the sum of its start and both offsets; the pan goes 5 units
    // left of that. The margin moves along by the same amount.
    const Vec3 present = camera.cameraStartPosition + camera.cameraOffsetMoving + camera.cameraOffsetFollowing;
    scene->MoveCamera(present + Vec3(-kPan, 0, 0), kPanSeconds, {.ease = Ease::easeInOutSine, .keepFollowing = true});
    scene->cameraFollowingX->leftMargin -= kPan;
  }
  // The pan isn't awaited, so the lock ends after a frame while the camera moves on for 2 seconds.
  co_await NextFrame();
}

void item_5_02_SnotMoundRight::ReturnCamera() {
  // Corrects the stored return place by what the following offset has changed since the pan: from
  // 1 then to 3 now, x grows by 2, and the camera returns to where he is now.
  scene->returnCameraPosition.x -= fx - scene->cameraMovement->cameraOffsetFollowing.x;
  scene->ReturnMoveCamera(kPanBackSeconds, Ease::easeInOutSine);
  scene->cameraFollowingX->leftMargin += kPan;
}

DESCRIBE(item_5_02_SnotMoundLeft, AItem) {
  FIELD(inSnot);
  FIELD(inSnotOld);
  FIELD(lookAtBodyInProgress);
}

// The position test in OnLogic works lightedByHead out anew in each pass.
DESCRIBE(item_5_02_SnotMoundRight, AItem) {
  FIELD(globalLightedByHead);
  FIELD(lightedByHead);
  FIELD(lightedByHeadOld);
  FIELD(fx);
  FIELD(delayedLightedByHeadInProgress);
}
