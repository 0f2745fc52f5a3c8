/*
 * Plays the cellar through raw input: world points become screen points by way of the main camera,
 * go in as mouse or pad input, and frames are run after each change so that the game can react to
 * it. The input mode, the platform and the cursor setting are static and outlive a test, so the
 * destructor sets them again for whichever test comes next.
 */
#pragma once

#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "support/cellar_test.h"

// The cellar, faded in, and a hand to play it with.
class PointerTest : public CellarTest {
 protected:
  static constexpr Vec2 kFloor{2, -6.5f};
  static constexpr Vec2 kVase{3, -3};
  static constexpr Vec2 kWall{-6, 1};

  PointerTest() {
    UseMode(Mode::Touch);
    EnterCellar();
  }
  ~PointerTest() override {
    UseMode(Mode::Touch);
    Application::platform = Application::Platform::Linux;
    CursorManager::effortCursor = false;
  }

  // Mouse is the mode with neither flag set, so there is no flag of its own to look for.
  enum class Mode { Touch, Mouse, Pad };
  static void UseMode(Mode mode) {
    UserInterfaceManager::playerUsingTouch = mode == Mode::Touch;
    UserInterfaceManager::playerUsingPad = mode == Mode::Pad;
  }

  static Vec2 OnScreen(Vec2 point) { return Camera::Main()->WorldToScreen(point); }
  static Vec2 PlaceOf(std::string_view name) { return World::Get(name)->Position(); }
  static void Press(Vec2 point) {
    Input::Feed::MouseMoved(OnScreen(point));
    Input::Feed::Button(MouseButton::Left, true);
    RunFrames(3);
  }
  static void Release() {
    Input::Feed::Button(MouseButton::Left, false);
    RunFrames(2);
  }
  static void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  // Pushes the axis to 1 and then back to 0, with two frames at each value, so that the push and
  // the release fall into different frames.
  static void PushPadButton(std::string_view name) {
    for (const float value : {1.f, 0.f}) {
      Input::Feed::Axis(name, value);
      RunFrames(2);
    }
  }

  // Puts any item of the cellar into the bar.
  static InventoryEntry Carry(const std::string& name) {
    const Ref<AItem> item = Main()->Item(name);
    // Inventory data that the item already has is kept; an item without any gets new data under
    // its own name.
    if (!item->inventoryItemData) item->inventoryItemData = std::make_shared<InventoryItemData>(name, "", item);
    InventoryManager::AddNewInventoryItem(item->inventoryItemData);
    return item->inventoryItemData;
  }
};
