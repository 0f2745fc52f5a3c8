/*
 * Handles the picnic ball from picking it up to the end of each throw. Using it on the grandpa
 * starts the throw animation, and the boy's "throw_ball" event then calls EventOnThrow, which
 * picks the flight from the nest, the bird, the well and throwCount. All flights share Fly, which
 * moves the ball along an arc until the arc ends or the bird takes hold. While attachToBird is
 * set, the logic callback keeps the ball at the bird's helper instead.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/ball.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/grandpa.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/meadow.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/nest.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/well.h"

namespace {

constexpr char kShadow[] = "cien";
constexpr float kFlyingDepth = -6;
// An arc goes on for this much of half a sine, and so ends below the hand.
constexpr float kOvershoot = 1.09f;
constexpr float kSpin = -1250;
constexpr float kFallenSize = 0.9607505f;
constexpr float kLookUp = 2.5f;

}  // namespace

void item_1_04F_Ball::RegisterItem() {
  RollingItem::RegisterItem();
  OnBoyEvent("hide_ball_shadow", this, &AItem::HideAndDisable);
  OnBoyEvent("throw_ball", this, &item_1_04F_Ball::EventOnThrow);
  // The helper is looked up once, at registration, and kept in the callback.
  onLogic.Add(this, [this, attachToBirdHelper = World::Get("FlappyBallHelper")] {
    if (attachToBird) object->SetPosition(attachToBirdHelper->Position());
  });
}

void item_1_04F_Ball::OnTargetCollect() {
  Globals::SetBlockSave(true);
  RunLocked(Take());
}

Sequence item_1_04F_Ball::Take() {
  co_await BoyPlays("ball_take");
  ForgetHint("image_1_04F_hint01_take_ball");
  // The obstacle goes with the ball, so his paths may cross the place where it lay.
  World::Get("ball_obstacle")->Get<PathObstacle>()->SetEnabled(false);
  AddToInventory();
}

bool item_1_04F_Ball::OnUse(Ref<AItem> target) {
  if (target.Is<item_1_04F_Hollow>()) {
    RunLocked(PushIntoHollow());
    return true;
  }
  // Until the bird has found its egg, it would catch the ball and lay it on top.
  if (!target.Is<npc_1_04F_Grandpa>() || (Nest()->HasEgg() && !Bird()->IsBrooding())) return false;
  target.As<npc_1_04F_Grandpa>()->StartThrowDevirez();
  return true;
}

void item_1_04F_Ball::StartScene(bool withBall) {
  if (!withBall) return;
  AddToInventory();
  ForgetHint("image_1_04F_hint11_basket_ball");
}

Sequence item_1_04F_Ball::ComeToRestInNest() { co_return Nest()->OnBallInNest(); }

void item_1_04F_Ball::OnFallFromTheNest() {
  RollingItem::OnFallFromTheNest();
  // The throw hid the shadow; a ball that drops out of the nest needs it again.
  Show(kShadow);
  object->SetLocalScale(Vec3(kFallenSize));
}

// Picks the flight at the moment the ball leaves his hand. With no egg in the nest and the well
// open, the first throw goes to the bird and raises throwCount to 2; the next goes into the well
// if the bird is not on its perch.
void item_1_04F_Ball::EventOnThrow() {
  Hide(kShadow);
  ForgetHint("image_1_04F_hint02_throw_ball");
  const bool wellIsOpen = Meadow()->IsWellOpen();
  // Nothing comes back out of a well that has been given up.
  if (!Nest()->HasEgg() && (throwCount == 1 || !wellIsOpen)) {
    RunLocked(ThrowToBird());
  } else if (Nest()->HasEgg() && Bird()->IsOnNest() && !wellIsOpen) {
    RunLocked(Fly({.width = 17.5f, .height = 7, .seconds = 1.8f}));
    ForgetHint("image_1_04F_hint12_throw_ball");
  } else if (Bird()->IsOnPerch()) {
    RunLocked(ThrowToBird());
    // The early return skips the increment below, so the count really stays at 1 and the next
    // throw with no egg goes to the bird again.
    throwCount = 1;
    return;
  } else {
    RunLocked(ThrowIntoWell());
    ForgetHint("image_1_04F_hint07_throw_ball");
  }
  ++throwCount;
}

Sequence item_1_04F_Ball::ThrowToBird() {
  const Ref<CameraMovement> camera = scene->cameraMovement;
  // The bird sets off together with the ball. It needs 1.25 seconds to reach its catching point
  // and the arc lasts 1.8, so the catch cuts the flight short.
  Bird()->StartFlyToBall();
  Run(camera->MoveToSequenceCoroutine({0, kLookUp}, Ease::easeInOutSine, 1, {.startAudioListenerFollowing = true}));
  co_await Fly({.width = 5, .height = 12, .seconds = 1.8f});
  BoyRests();
  // The move is relative, so the negative value undoes the look up from before the throw.
  Run(camera->MoveToSequenceCoroutine({0, -kLookUp}, Ease::easeInOutSine, 2, {.stopAudioListenerFollowing = true}));
}

Sequence item_1_04F_Ball::ThrowIntoWell() {
  RunLocked(Meadow()->CameraMoveToBallSequenceCoroutine());
  co_await Fly({.width = 18.5f, .height = 12, .seconds = 2.1f, .endsAt = 0.94f});
  HideAndDisable();
  PlaySound("Ball_into_water");
  // Set before the save below, so that the flag is in place when the checkpoint is made.
  Subroom<scene_1_04F_Well>()->startWithBall = true;
  co_await Bird()->animations->ToEnd();
  BoyRests();
  Globals::SaveGame("BallInWell");
}

Sequence item_1_04F_Ball::Fly(Arc arc) {
  object->Get<itemZ>()->moveable = false;
  LeaveInventoryAtOnce();
  ShowAndEnable();
  const Vec2 start = scene->Helper("ThrowBallHelper")->Position();
  // Two things end the flight: the arc's own end, or the bird setting attachToBird, after which
  // the ball must no longer be placed from here.
  for (float progress = 0; progress < arc.endsAt && !attachToBird;) {
    Globals::IncrementProgress(progress, arc.seconds);
    // With height 7, progress 1 gives along 1.09 and a sine of about -0.28, so the ball ends some
    // 1.95 below the start.
    const float along = progress * kOvershoot;
    object->SetPosition(Vec3(start + Vec2(along * arc.width, std::sin(along * kPi) * arc.height), kFlyingDepth));
    object->SetLocalRotation(progress * kSpin);
    co_await NextFrame();
  }
}

// The count has to survive a checkpoint, since it decides where the next throw goes.
DESCRIBE(item_1_04F_Ball, RollingItem) { STORED(throwCount); }
