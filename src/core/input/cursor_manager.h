#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "core/input/input_lock.h"
#include "core/inventory/inventory_item_data.h"
#include "engine/base/math.h"
#include "engine/world/component.h"

class AItem;
class SpriteRenderer;

// The input lock, the entry carried on the cursor, and the two signs: "DontTouch" and the effort cursor.
//
// The lock is the open requests to hide the cursor, each an InputLock. The game takes input only while none is open.
class CursorManager : public Component {
 public:
  // The item under the pointer in this frame, if it accepts carried items.
  static inline Ref<AItem> itemOver;
  // Change it with SetPinnedItem.
  static inline InventoryEntry pinnedItem;
  // Asks the player to tap again and again.
  static inline bool effortCursor = false;
  // The game is over and a tap goes on: the same hand shows, where the title screen shows it.
  static inline bool tapToRestart = false;
  // Empty in a level whose camera has no such sign.
  static inline Ref<SpriteRenderer> dontTouchSpriteRenderer;
  static inline Vec3 dontTouchPosition{};

  static bool ShowCursor() { return !InputLock::TapsHeld(); }
  // False opens a request; true closes the newest one that was opened so or, with none open, the oldest hold of a
  // subroom's fade. A scoped InputLock is never closed this way.
  static void SetShowCursor(bool show, std::source_location where = std::source_location::current());
  static void ResetCursorReferenceCount() { InputLock::ResetAll(); }
  // For the menu: what holds the lock stands still behind it, and would keep the menu deaf for ever.
  static void OverlookOpenRequests() { InputLock::OverlookWhileMenuShows(true); }
  static void HeedAllRequests() { InputLock::OverlookWhileMenuShows(false); }
  // Where each open request was made, oldest first: "door.cpp:41".
  static std::vector<std::string> LockHolders() { return InputLock::Holders(); }

  // No entry unpins, and deselects the slots.
  static void SetPinnedItem(InventoryEntry iid, bool automatically = false);
  // The item that owns the pinned entry; empty when nothing is pinned.
  static Ref<AItem> PinnedOwner();
  // Tries a carried item on a target, has the protagonist refuse it if need be, and unpins. False only when there was
  // no item to try.
  static bool UseSelectedItem(Ref<AItem> targetItem, Ref<AItem> withItem);
  // The pinned entry is still on the finger, or under the mouse button, that took it from the bar: a drag goes on.
  static bool IsDragged();

  static bool IsDontTouchShown();

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void UpdateEffortCursor();

  static inline bool autoPinned = false;
  Ref<Object> effortCursorGameObject;
  float effortTimer = 0;
};
