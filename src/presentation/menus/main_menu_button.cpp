/*
 * Polls the pointer each frame and turns a press over the button into a click, easing the button's
 * scale as the pointer comes and goes. OnFrame settles whether the pointer is over it, then the
 * alpha, then the scale, because growing depends on both. Clicks pass through Click to Fire,
 * either directly or after the hold sequence has measured how long the finger stayed. The shared
 * holdingButton is set just before onClicked runs, so a listener can read it there.
 */
#include "presentation/menus/main_menu_button.h"

#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/fade_object.h"
#include "core/state/globals.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "presentation/menus/main_menu_popup.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr float kDimmed = 0.25f;
constexpr float kGrowth = 0.2f;
constexpr float kGrowTime = 0.1f;
constexpr float kShrinkTime = 0.5f;
constexpr double kLongHold = 5;

bool IsFingerDown() { return !Input::Touches().empty(); }

}  // namespace

bool MainMenu_Button::IsTouchOver() const {
  if (!CursorManager::ShowCursor() || !object->IsActive()) return false;
  // Hiding a button only disables its sprite, so this test is what keeps a hidden one from being
  // pressed.
  if (spriteRenderer && !spriteRenderer->IsEnabled()) return false;
  // What counts is the distance to the button's centre, not its collider; the collider can only
  // switch it off.
  return Globals::Vector3DistanceXY(object->Position(), InputManager::mousePosition3D) < overSize;
}

void MainMenu_Button::Click() {
  if (!CursorManager::ShowCursor()) return;
  if (object->name == "button_approve" && !hold_.IsRunning()) {
    hold_ = Run(HoldSequenceCoroutine());
  } else {
    Fire();
  }
}

// A back button can be told to hide before it has ever been active.
void MainMenu_Button::Hide() { object->Get<SpriteRenderer>()->SetEnabled(false); }

void MainMenu_Button::Show() { object->Get<SpriteRenderer>()->SetEnabled(true); }

void MainMenu_Button::SetRestScale(float restScale) {
  // Both are set together, so GrowOrShrink finds nothing left to do while the pointer is away.
  oldScale = scale = restScale;
  object->SetLocalScale(Vec2(restScale));
}

void MainMenu_Button::OnCreate() { spriteRenderer = object->Get<SpriteRenderer>(); }

void MainMenu_Button::OnStart() {
  holdingButton = false;
  // A button that starts at scale zero keeps the rest size it had, or it would have nothing to
  // grow back to.
  if (object->LocalScale().x != 0) oldScale = object->LocalScale().x;
  if (object->name == "InventoryButton") Hide();
}

void MainMenu_Button::OnFrame() {
  const bool dimmed = !CursorManager::ShowCursor() || CursorManager::effortCursor;
  if (dimmed) {
    SetOver(false);
  } else {
    FollowPointer();
  }
  // A button that fades has its alpha from the fade.
  if (!object->Find<FadeObject>()) spriteRenderer->color.a = dimmed ? kDimmed : 1;
  GrowOrShrink();
  // A mouse gives no touches, so a popup that FollowPointer has just shown for it is hidden again
  // in the same frame.
  if (popup && !IsFingerDown()) popup->HidePopup();
}

void MainMenu_Button::OnDisable() { SetOver(false); }

bool MainMenu_Button::IsSwitchedOff() const {
  // A button without a box collider counts as switched on.
  const Ref<BoxCollider> collider = object->Find<BoxCollider>();
  return collider && !collider->IsEnabled();
}

void MainMenu_Button::FollowPointer() {
  InputManager::CatchUpWithPointer();
  SetOver(IsTouchOver() && !IsSwitchedOff());
  if (!over) {
    once = false;
    return;
  }
  if (!IsFingerDown() && !Input::IsHeld(MouseButton::Left)) return;
  if (popup) popup->ShowPopup();
  // The exchange comes first, so a press during a fade is used up as well: holding on until the
  // fade ends does not click.
  if (!std::exchange(once, true) && FadeManager::GetProgress() == 0) Click();
}

// However the pointer ceases to be over it, the game must get its input back.
void MainMenu_Button::SetOver(bool isOver) {
  if (over == isOver) return;
  over = isOver;
  UserInterfaceManager::SetPointerOver(*this, over);
  // Growing and shrinking share this counter, so each change of direction has to start it again.
  progress = 0;
}

void MainMenu_Button::GrowOrShrink() {
  const float grown = oldScale + kGrowth;
  if (over && scale < grown && spriteRenderer->color.a > 0.99f) {
    Globals::IncrementProgress(progress, kGrowTime, MenuScene::deltaTime);
    scale = Eased(Ease::easeInOutSine, oldScale, grown, progress);
  } else if (!over && scale > oldScale) {
    const bool done = Globals::IncrementProgress(progress, kShrinkTime, MenuScene::deltaTime);
    // At the end the scale is set to exactly oldScale, which makes the test above false and ends
    // the shrinking.
    scale = done ? oldScale : Eased(Ease::easeOutBounce, grown, oldScale, progress);
  } else {
    return;
  }
  object->SetLocalScale(Vec2(scale));
}

void MainMenu_Button::Fire() {
  onClicked();
  if (popup) popup->ShowPopup();
}

Sequence MainMenu_Button::HoldSequenceCoroutine() {
  holdingButton = false;
  const double longAt = Time::RealNow() + kLongHold;
  // Three things end the wait: the finger lifts, it slides off, or five seconds pass. A mouse
  // press has no touches, so it goes through as a short one.
  co_await While([this, longAt] { return IsTouchOver() && IsFingerDown() && Time::RealNow() <= longAt; });
  // Sliding off cancels the click altogether.
  if (!IsTouchOver()) co_return;
  holdingButton = Time::RealNow() > longAt;
  Fire();
}

DESCRIBE(MainMenu_Button, Component) {
  FIELD(popup);
  FIELD(overSize);
}
