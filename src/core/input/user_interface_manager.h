#pragma once

#include <vector>

#include "core/inventory/inventory_item_data.h"
#include "engine/base/math.h"
#include "engine/world/component.h"

class AItem;
class Glimkin;
class PickCollider;

// Turns the pointer into what happens in the game: hovering, clicking, using a carried item, walking.
//
// It understands colliders tagged "ItemCollider", "GroundCollider" and "GroundColliderDevirez", looks through those
// tagged "FakeCollider", and is stopped by any other.
class UserInterfaceManager : public Component {
 public:
  // Off while the pointer is on a button.
  static inline bool ingameInputEnabled = true;
  // Where the pointer was last released; a walk on the ground empties it.
  static inline Ref<AItem> lastClickedItem;
  // With neither, the game is played with a plain mouse. The build option GLIMKIN_INPUT gives their first values.
  static bool playerUsingPad;
  static bool playerUsingTouch;
  // The entry whose icon the touch aim is showing.
  static inline InventoryEntry rememberPinnedItem;

  // The collider that a tap on a world point goes to, and the item that such a collider belongs to. Either can be
  // empty.
  static Ref<PickCollider> ColliderAt(Vec2 worldPoint);
  static Ref<AItem> ItemOf(Ref<PickCollider> collider);

  // A button of the interface says when the pointer comes onto it and when it leaves. The game's pointer input goes off
  // with the first and comes back only when the pointer is on none: a finger can jump from one button to another, and
  // the one it left must not give the game a press meant for the other.
  static void SetPointerOver(const Component& button, bool over);
  // A press belongs to what it began on. One that began where the game was not listening (a button, the menu) stays
  // there until it is released, wherever the finger goes.
  static bool PressBeganElsewhere();

  void OnCreate() override;
  void OnFrame() override;

 private:
  static void FollowPress(bool deaf);
  void DispatchPointer();
  void PointAtGround(Ref<Glimkin> walker);
  void UpdateUsingPad();
  InventoryEntry GetItemInOrder(int order) const;

  static inline std::vector<Ref<const Component>> buttonsPointedAt;
  static inline bool pressBeganElsewhere = false;

  InventoryEntry iid;
  double lastClickTime = 0;
};
