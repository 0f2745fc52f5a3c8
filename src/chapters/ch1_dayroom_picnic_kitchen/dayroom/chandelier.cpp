/*
 * Runs the chandelier: the boy twists his head into it, swings, brings it down once it is loose,
 * takes his head back and climbs out along the cord. The state says how broken it is, while
 * glimkinTwisted says whether his head hangs in it, and most taps are judged by the two together.
 * While the head is up, OnStartMove refuses his walks and turns one to another item into a
 * sequence that fetches the head first. Light, hearing, mesh layer and dream body move with the
 * head, so whatever puts it up must be undone by whatever takes it down.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/chandelier.h"

#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/aquarium.h"

DESCRIBE(item_1_03_Chandelier, AItem) {
  FIELD(glimkinTwisted);
  STATES(Idle, IdleShake, BrokenABit, BrokenTotally);
}

namespace {

constexpr int kUsualLayer = 0;
constexpr int kShadowedLayer = 30;
constexpr float kClimbTime = 12;
// Shares of the climb.
constexpr float kSoundFadesAt = 0.3f;
constexpr float kLeavesAt = 0.4f;
// The climb's path is that of his hands.
constexpr float kHandsAboveFeet = 2;

Ref<Object> BoyMesh() { return Boy()->animations->meshRenderer->object; }

void ReturnLightAndEars() {
  Boy()->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
}

}  // namespace

void item_1_03_Chandelier::RegisterItem() {
  OnBoyEvent("head_add", this, [this] { animations->Once("hide_head"); });
  ground = scene->Item("Ground");
  Boy()->onStartMove.Add(this, &item_1_03_Chandelier::OnStartMove);
  ChangeState(State::Idle);
  onLogic.Add(this, &item_1_03_Chandelier::WatchStick);
  onTarget.Add(this, Locked(&item_1_03_Chandelier::TargetSequenceCoroutine));
  // A click swings it only while his head is in it; at other times the click is left to onTarget.
  onClick.Add(this, [this] {
    if (glimkinTwisted) RunLocked(SwingSequenceCoroutine());
  });
}

Ref<Object> item_1_03_Chandelier::GetStandHelper() {
  return helpers[IsIn(State::BrokenTotally) ? "StandBrokenTotallyHelper" : "StandHelper"];
}

void item_1_03_Chandelier::SetTappable(std::initializer_list<TapShape> shapes, bool tappable) const {
  const std::vector<Ref<PickCollider>> all = object->Child("Collider")->GetAll<PickCollider>();
  // The enum value is the index of the component, so Cord is 0 and Lamp is 3. A "Collider" child
  // with fewer components makes at() throw.
  for (const TapShape shape : shapes) all.at(static_cast<std::size_t>(shape))->SetEnabled(tappable);
}

void item_1_03_Chandelier::Idle_Enter() {
  ground->Disable();
  glimkinTwisted = false;
  animations->LoopFromStartPose("idle");
  SetTappable({TapShape::Cord, TapShape::LooseLamp, TapShape::FallenLamp}, false);
  SetTappable({TapShape::Lamp}, true);
}

Sequence item_1_03_Chandelier::IdleShake_Enter() {
  co_await animations->Play("shake", {.endEarly = 0.1f});
  animations->Loop("idle");
}

void item_1_03_Chandelier::BrokenABit_Enter() {
  // Lamp stays tappable from Idle, so this only adds a shape.
  SetTappable({TapShape::LooseLamp}, true);
  overlayMenu = true;
}

Sequence item_1_03_Chandelier::BrokenTotally_Enter() {
  // A local of the coroutine, so it is held through all the waits below, the walk to the head
  // included.
  const InputLock lock;
  co_await NextFrame();
  // A dream plays on this item's own puppet while his head is in it, and has to end before
  // "break_off" can take the puppet over.
  co_await While([] { return Hints()->IsDreaming(); });
  co_await animations->PlayFromStartPose("break_off");

  SetTappable({TapShape::Cord, TapShape::FallenLamp, TapShape::Lamp}, true);
  ground->Disable();
  // Must be cleared before WalkTo below, or OnStartMove would refuse the headless walk.
  glimkinTwisted = postponeMove = false;
  co_await Seconds(1);

  Boy()->MoveSystem()->ChangeMovingMode("walk_headless", "idle_headless");
  WalkOptions toHisHead;
  toHisHead.arrivedCallback = [this](bool arrived) {
    if (arrived) RunLocked(HeadlessTakeHeadSequenceCoroutine());
  };
  co_await Boy()->WalkTo(scene->Helper("HeadlessGoToHeadHelper"), toHisHead);
  Hints()->SetBodyToStandardGlimkin();
  co_await EndOfFrame();
  headUp_.ComeDown();
}

// Not a coroutine itself: it chooses one and passes its Sequence on. Once the lamp is down the
// cord comes first, whatever he holds.
Sequence item_1_03_Chandelier::TargetSequenceCoroutine() {
  if (IsIn(State::BrokenTotally)) return Climb();
  return IsHoldingAquarium() ? RefuseWithFullHands("idle_aquarium") : TwistIn();
}

Sequence item_1_03_Chandelier::TwistIn() {
  co_await BoyPlays("chandelier use");
  // His head is part of this puppet now, so his dreams are played here, on track 1.
  Hints()->SetBodyToGameObject(object, animations,
                               {.start = "glimkin_dream_start2",
                                .loop = "glimkin_dream_loop2",
                                .reverse = "glimkin_dream_reverse2",
                                .startPose = "glimkin_idle",
                                .track = 1});
  Boy()->UpdateHeadHelper(helpers["LightHeadHelper"]);
  // HeadlessTakeHeadSequenceCoroutine and PostponeMoveSequenceCoroutine both put the usual layer
  // back.
  BoyMesh()->layer = kShadowedLayer;
  animations->Loop("glimkin_comes");
  co_await animations->ToEnd();

  animations->LoopFromStartPose("glimkin_idle");
  ForgetHint("image_1_03_hint03_chandelier");
  headUp_.GoUp();
  co_await NextFrame();
  // Set only when the head is fully in: from here on his walks are refused, and the ground is
  // enabled so that a tap on the floor has an item to aim at.
  glimkinTwisted = true;
  ground->Enable();
}

Sequence item_1_03_Chandelier::SwingSequenceCoroutine() {
  // The first swing after it has been shaken loose breaks it off instead of swinging it.
  // BrokenTotally_Enter then does the rest.
  if (IsIn(State::BrokenABit)) {
    ChangeState(State::BrokenTotally);
    co_return;
  }
  co_await animations->Play("swing_loop");
  // The state may have changed during the swing, and then the new state's animation must not be
  // covered by the idle loop.
  if (IsIn(State::Idle)) animations->Loop("glimkin_idle");
}

Sequence item_1_03_Chandelier::HeadlessTakeHeadSequenceCoroutine() {
  const Ref<AnimationsFramework> boy = Boy()->animations;
  Boy()->Face(Glimkin::kLeft);
  BoyMesh()->layer = kUsualLayer;
  boy->OnceFromStartPose("head_take");
  co_await Seconds(0.1f);
  ReturnLightAndEars();
  co_await boy->ToEnd();
  Boy()->MoveSystem()->ResetMovingMode();
  boy->SetStartPose();
}

Sequence item_1_03_Chandelier::Climb() {
  const Ref<Object> boy = Boy()->object;
  // He may have turned to the cord only this frame.
  Boy()->MoveSystem()->UpdateScale();
  // Kept from before the climb and set again after each Place, so he goes up the cord at one size.
  const Vec3 size = boy->LocalScale();
  boy->Get<itemZ>()->SetEnabled(false);
  scene->object->Child("Background/Mesh/tv")->layer = kUsualLayer;
  co_await BoyPlays("climb_start");

  Boy()->animations->LoopFromStartPose("climb_loop");
  // His own head helper would show his light two units too high until it has followed the mesh down.
  Boy()->UpdateHeadHelper(helpers["MockLightHelper"]);
  // His mesh drops by two units, so that a point of the path at height 10 has his feet at 8 and
  // his hands on the cord.
  BoyMesh()->SetY(BoyMesh()->Position().y - kHandsAboveFeet);
  animations->Loop("break_climb_loop");
  scene->cameraFollowingX->DisableFollowing();

  const Ref<Path> cord = Path::Named("ClimbPath");
  for (float progress = 0; progress < 1;) {
    const float before = progress;
    // True in exactly one step for each mark, however long the frames are. A step from 0.298 to
    // 0.302 passes 0.3, and the next starts beyond it.
    const auto passes = [&](float mark) { return before <= mark && progress > mark; };
    Globals::IncrementProgress(progress, kClimbTime);
    cord->Place(boy, progress);
    boy->SetLocalScale(size);
    if (passes(kSoundFadesAt)) Globals::soundSystem->ChangeAudioListenerVolume(6, 0);
    // At 0.4 of 12 seconds, so 4.8 seconds in. The loop goes on, and he keeps climbing while the
    // picture fades.
    if (passes(kLeavesAt)) FadeOutToLevel("1_04F_Picnic", 3);
    co_await NextFrame();
    // Only the first step starts from 0, so his own helper comes back after one frame and stays.
    if (before == 0) Boy()->UpdateHeadHelper();
  }
  BoyRests();
}

// His body goes nowhere without his head. A walk to another item waits until that is back.
bool item_1_03_Chandelier::OnStartMove() {
  // Returning true lets the walk begin.
  if (!glimkinTwisted) return true;
  Ref<AItem>& target = Boy()->MoveSystem()->targetItem;
  // Refused without starting anything: a descent already under way, a walk with no item, or one to
  // the chandelier itself.
  if (postponeMove || !target || target == this) return false;
  postponeMove = true;
  // A walk to the door, say, leaves the door in postponedTargetItem and the chandelier as the
  // current target.
  postponedTargetItem = std::exchange(target, this);
  RunLocked(PostponeMoveSequenceCoroutine());
  return false;
}

void item_1_03_Chandelier::WatchStick() {
  if (glimkinTwisted) headUp_.GetDownByStick(*this, [this] { return GetDownAnalog(); });
}

Sequence item_1_03_Chandelier::PostponeMoveSequenceCoroutine() {
  Boy()->StopMove();
  ground->Disable();
  // From the start pose, or what a dream has left on the upper track would go on showing the head.
  animations->OnceFromStartPose("hide_head");
  ReturnLightAndEars();
  BoyMesh()->layer = kUsualLayer;
  co_await BoyPlays("chandelier_catch");

  // Has to be cleared before StartMoveSystem below, which would otherwise be turned back by
  // OnStartMove.
  glimkinTwisted = false;
  Hints()->SetBodyToStandardGlimkin();
  Boy()->StopMove();
  co_await NextFrame();

  const Ref<AItem> wanted = std::exchange(postponedTargetItem, nullptr);
  // A tap on the floor only calls the head down. Any other item that he wanted is now walked to.
  if (wanted && wanted != ground) Boy()->StartMoveSystem(wanted);
  co_await EndOfFrame();
  // Cleared last, so that no second descent can begin from OnStartMove while this one is
  // finishing.
  postponeMove = false;
  headUp_.ComeDown();
}

// With the stick there is no postponed item, so he takes his head back and stays where he is.
Sequence item_1_03_Chandelier::GetDownAnalog() { return PostponeMoveSequenceCoroutine(); }

// The floor as an item, while his head hangs in the chandelier: a tap on it then has a target, and calls the head down.
class item_1_03_Ground : public AItem {
 public:
  void RegisterItem() override {
    onOver.Add(this, &item_1_03_Ground::OnOver);
    Disable();
  }

  Ref<Object> GetStandHelper() override {
    // The helper is moved at each call, so the place to stand on the floor is wherever the pointer
    // is now.
    GetStandHelperLow()->SetPosition(InputManager::mousePosition3D);
    return GetStandHelperLow();
  }

 private:
  void OnOver() const {
    if (!IsItemEnabled() || CursorManager::pinnedItem) return;
    UserInterfaceManager::lastClickedItem = nullptr;
    const Vec2 pointer = InputManager::mousePosition3D;
    // A pointer that stays near the present goal does not restart the walk: 0.2 units away changes
    // nothing, 0.3 sends him on.
    const bool elsewhere = Globals::Vector3DistanceXY(Boy()->MoveSystem()->targetPosition, pointer) > 0.25f;
    if (GameSceneManager::IsWalkingScene() && !scene->IsCameraMoved() && elsewhere) Boy()->StartMoveSystem(pointer);
    CursorManager::SetPinnedItem(nullptr);
  }
};
REGISTER(item_1_03_Ground, AItem);
