/*
 * Puts the boy's head into a hiding place, keeps it there until a press or a cancel, and takes it
 * out again. HideSequenceCoroutine does this for whichever place it is given: PutHeadIn, the wait,
 * TakeHeadOut, and then the walk that the press asked for. The static flags are shared by all
 * places, and gkHidden also answers the walk blocker and the hint manager. The trash can hides him
 * at the first click, while the pig head needs one click to lift its lid before it can.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"

namespace {

constexpr float kBesideHim = 0.05f;

// The walk that a press asks for now, to be ordered when he can walk again.
std::function<void()> WalkToPointer() {
  // No walk is ordered for a pad, or for a press on an inventory slot.
  if (UserInterfaceManager::playerUsingPad || InventoryManager::IsPointerOverSlot()) return nullptr;
  // The target is fixed at the moment of the press and captured by value, since the pointer may
  // move while his head comes out. An item under the pointer goes before the bare point.
  const Vec2 point = InputManager::mousePosition3D;
  const Ref<AItem> item = UserInterfaceManager::ItemOf(UserInterfaceManager::ColliderAt(point));
  if (item) return [item] { Boy()->OrderTo(item); };
  return [point] { Boy()->OrderTo(point); };
}

}  // namespace

DESCRIBE(mono_1_05B_HideManager, Component) { FIELD(gkHidden); }

void mono_1_05B_HideManager::OnCreate() {
  instance_ = this;
  // The level may have been left or restarted in the middle of a hide.
  gkHidden = hideInProgress = hideCancel = false;
  Globals::OnLevelLeft().Add(this, [] { gkHidden = false; });
  DreamHintManager::isHiding.Add(this, [] { return gkHidden; });
  DreamHintManager::onLeaveHiding.Add(this, [] { HideCancel(); });
}

Sequence mono_1_05B_HideManager::HideSequenceCoroutine(Ref<AItem> place, HidingDepth depth) {
  // A second request during a hide, or one made while something else has set gkHidden, ends here
  // and changes nothing.
  if (gkHidden || hideInProgress) co_return;
  gkHidden = hideInProgress = true;
  hideCancel = false;
  // Hidden, he may be tapped out, but the stick does not move him.
  const InputLock stickHeld({.taps = false});
  // The depth is made by moving the place and not the boy, so its position is kept to be put back.
  // With him at z 2, BehindHim puts the place at 2.05 and BeforeHim at 1.95.
  const Vec3 home = place->object->Position();
  if (depth != HidingDepth::AsItStands)
    place->object->SetZ(Boy()->object->Position().z + (depth == HidingDepth::BehindHim ? kBesideHim : -kBesideHim));
  co_await PutHeadIn(place);

  // A press made while something else locks input does not bring him out, but HideCancel does.
  co_await Until([] { return hideCancel || (!IsInputLocked() && InputManager::clickDown); });
  const std::function<void()> walkOn = hideCancel ? nullptr : WalkToPointer();

  co_await TakeHeadOut(place);
  place->object->SetPosition(home);
  gkHidden = hideInProgress = false;
  // This comes last because Blocking answers true for as long as gkHidden is set.
  if (walkOn) walkOn();
}

Sequence mono_1_05B_HideManager::PutHeadIn(Ref<AItem> place) {
  const InputLock lock;
  // The look is kept on the instance, because this coroutine is long over when TakeHeadOut gives
  // it back.
  instance_->hiddenLook_ = HeadLight()->Wear("Light60Points");
  place->Disable();
  Boy()->AddBlocker(instance_.Get());
  Boy()->agent->SetEnabled(false);
  place->animations->OnceFromStartPose("hide_start");
  co_await BoyPlays("hide_head");

  BoyLoops("hide_head_loop");
  place->animations->Once("hide_loop");
  co_await EndOfFrame();
}

Sequence mono_1_05B_HideManager::TakeHeadOut(Ref<AItem> place) {
  const InputLock lock;
  Boy()->agent->SetEnabled(true);
  place->animations->OnceFromStartPose("hide_start");
  co_await BoyActs("hide_head_reverse");

  instance_->hiddenLook_.GiveBack();
  place->Enable();
}

DESCRIBE(item_1_05B_PigHead, AItem) { STATES(Closed, Open); }

void item_1_05B_PigHead::AwakeItem() {
  lidObstacle = scene->object->Child("LidObstacle");
  lid_ = meshes["skel_1_05B_lid"]->Get<AnimationsFramework>();
}

void item_1_05B_PigHead::RegisterItem() {
  OnBoyEvent("lid_open", this, &item_1_05B_PigHead::LidOpenEvent);
  // The lid's underside comes with its own opening; his moment of it asks for nothing more.
  OnBoyEvent("lid2_show", this, [] {});
  lidObstacle->SetActive(false);
  ChangeState(State::Closed);
  onTarget.Add(this, &item_1_05B_PigHead::OnTarget);
}

Ref<Object> item_1_05B_PigHead::GetStandHelper() {
  if (IsIn(State::Closed)) return helpers["StandHelperClosed"];
  return NearerToBoy(helpers["StandHelperOpen1"], helpers["StandHelperOpen2"]);
}

void item_1_05B_PigHead::OnTarget() {
  if (IsIn(State::Closed)) {
    ChangeState(State::Open);
  } else {
    Run(mono_1_05B_HideManager::HideSequenceCoroutine(this, HidingDepth::BehindHim));
  }
}

Sequence item_1_05B_PigHead::Open_Enter() {
  const InputLock lock;
  Boy()->StopMove();
  co_await BoyPlays("lid_open");
  // After a bite his animation is left alone, so that resting does not replace it.
  if (!Boy()->IsDoomed()) BoyRests();
  lidObstacle->SetActive(true);
  co_await EndOfFrame();
}

void item_1_05B_PigHead::LidOpenEvent() {
  lid_->Once("open");
  Run(PigHeadRevealSequenceCoroutine());
}

Sequence item_1_05B_PigHead::PigHeadRevealSequenceCoroutine() {
  co_await Seconds(1.5f);
  // A quick hand has his head in it by now, and that is what must show.
  if (!IsItemEnabled()) co_return;
  co_await animations->PlayFromStartPose("reveal");
  // He may have hidden here during the reveal. Hiding disables the item, and the idle clip must
  // then not replace the hiding one.
  if (IsItemEnabled()) animations->Once("idle");
}

// Open_Enter does not run again on a restore, as that would have him lift the lid once more. The
// head and the lid are therefore brought to their open poses here.
void item_1_05B_PigHead::OnDeserialized() {
  if (!IsIn(State::Open)) return;
  SkipToEndOf("idle");
  RunRestoring(this, SkipLidOpening());
}

Sequence item_1_05B_PigHead::SkipLidOpening() {
  // The lid's own pace is remembered, so that it is back to normal after the rush.
  const float pace = lid_->GetTimeScale();
  lid_->SetTimeScale(100);
  co_await lid_->Play("open");
  lid_->SetTimeScale(pace);
}

class item_1_05B_TrashCan : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, [this] { Run(mono_1_05B_HideManager::HideSequenceCoroutine(this, HidingDepth::BehindHim)); });
  }
  Ref<Object> GetStandHelper() override { return NearerToBoy(helpers["StandHelper1"], helpers["StandHelper2"]); }
};
REGISTER(item_1_05B_TrashCan, AItem);
