/*
 * Drives the touch aim as a small state machine, updated at the end of each frame. A press starts
 * the ring, and an entry that is pinned while the ring opens shows its icon instead. After the
 * release the ring's closing animation runs out, then everything is hidden and the entry is
 * unpinned, unless the pointer is over a slot. The click, pin and hover state that it reads is
 * kept by the input classes, so it has to run after them.
 */
#include "core/input/touch_aim.h"

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "core/scenes/game_scene_manager.h"
#include "core/state/level_position.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "presentation/menus/menu_scene.h"

namespace {

// Lies below InputManager::kPointerZ, which is -9. ColliderAt accepts only colliders above that,
// so nothing at this depth can take a tap.
constexpr float kAimZ = -9.5f;

bool MayStart() {
  if (!InputManager::click || Input::Touches().size() > 1 || !LevelPosition::IsInStory()) return false;
  // Where the stick walks him there is no pointer to mark.
  if (UserInterfaceManager::playerUsingPad && GameSceneManager::IsWalkingScene()) return false;
  if (CursorManager::itemOver && CursorManager::itemOver->highlightIfEnabled) return false;
  return !CursorManager::IsDontTouchShown() && !MenuScene::isVisible && !InventoryManager::IsPointerOverButton();
}

class TouchAim {
 public:
  explicit TouchAim(Ref<Object> aim)
      : aim_(aim),
        icon_(aim->Child("pinnedSprite")->Get<SpriteRenderer>()),
        ring_(aim->Child("skel_ios_aim")->Get<AnimationsFramework>()) {
    ring_->LookForSkeletonAnimation();
    Conceal();
  }

  void Update() {
    switch (state_) {
      case State::Idle:
        Idle();
        break;
      case State::Starting:
        Starting();
        break;
      case State::Held:
        Held();
        break;
      case State::Released:
        Released();
        break;
    }
    // Comes after the switch, so a ring started in this frame is already at the pointer.
    if (state_ != State::Idle) aim_->SetPosition(Vec3(Vec2(InputManager::mousePosition3D), kAimZ));
  }

 private:
  enum class State { Idle, Starting, Held, Released };

  void Idle() {
    if (!MayStart()) return;
    ShowRing(true);
    ring_->OnceFromStartPose("start");
    state_ = State::Starting;
  }

  void Starting() {
    // Tested before the ring's end, so an entry pinned in that same frame still gets its icon. No
    // other state turns the icon on.
    if (CursorManager::pinnedItem) {
      UserInterfaceManager::rememberPinnedItem = CursorManager::pinnedItem;
      icon_->sprite = CursorManager::pinnedItem->iconSprite;
      icon_->SetEnabled(true);
      ring_->OnceFromStartPose("stop");
      state_ = State::Held;
    } else if (RingHasEnded()) {
      ring_->LoopFromStartPose("loop");
      state_ = State::Held;
    } else if (!UserInterfaceManager::ingameInputEnabled) {
      PutAway();
    }
  }

  void Held() {
    if (!InputManager::click || CursorManager::IsDontTouchShown() || InputManager::clickHighlightAll) {
      // With the icon showing, Starting has already played "stop", and playing it again would put
      // off the end that Released waits for.
      if (!icon_->IsEnabled()) ring_->OnceFromStartPose("stop");
      state_ = State::Released;
    }
    if (CursorManager::pinnedItem) {
      // Over an item the icon and the ring grow by the same factor: 0.825 / 0.5625 and 1.1 / 0.75
      // are both about 1.47.
      icon_->object->SetLocalScale(Vec2(CursorManager::itemOver ? 0.825f : 0.5625f));
    } else {
      ring_->object->SetLocalScale(Vec2(CursorManager::itemOver ? 1.1f : 0.75f));
    }
  }

  void Released() {
    if (RingHasEnded()) return PutAway();
    if (!InputManager::click || CursorManager::IsDontTouchShown()) return;
    if (!CursorManager::pinnedItem) ring_->LoopFromStartPose("loop");
    state_ = State::Held;
  }

  void PutAway() {
    Conceal();
    // An entry let go over a slot stays pinned, so it can still be used afterwards.
    if (!InventoryManager::IsPointerOverSlot()) CursorManager::SetPinnedItem(nullptr);
    state_ = State::Idle;
  }

  void Conceal() {
    UserInterfaceManager::rememberPinnedItem = nullptr;
    icon_->SetEnabled(false);
    ShowRing(false);
  }

  void ShowRing(bool show) { ring_->meshRenderer->SetEnabled(show); }
  bool RingHasEnded() const { return ring_->Playing().empty(); }

  Ref<Object> aim_;
  Ref<SpriteRenderer> icon_;
  Ref<AnimationsFramework> ring_;
  State state_ = State::Idle;
};

}  // namespace

Sequence ShowTouchAim() {
  co_await Seconds(0.1f);
  // Made far off, so it is out of the picture for the frame that passes before the constructor
  // conceals it.
  const Ref<Object> made = World::Instantiate("Prefabs/TouchIOSAim", {.position = Vec3(-1000)});
  co_await NextFrame();
  TouchAim aim(made);
  for (;;) {
    co_await EndOfFrame();
    aim.Update();
    co_await NextFrame();
  }
}
