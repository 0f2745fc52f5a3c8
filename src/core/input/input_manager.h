#pragma once

#include "engine/base/math.h"
#include "engine/world/component.h"

// What the player is doing with pointer and pad. It does not poll by itself: UserInterfaceManager, or a screen without
// one, calls the two updates once a frame. An edge lasts until the next update, which may be many frames away.
class InputManager : public Component {
 public:
  static constexpr float kPointerZ = -9;

  // In screen pixels, and in the world. In touch play both stay where the finger was lifted.
  static inline Vec2 mousePosition2D{};
  static inline Vec3 mousePosition3D{};

  static inline bool click = false;  // held
  static inline bool clickDown = false;
  static inline bool clickUp = false;
  static inline bool anyButtonDown = false;
  // Two fingers, or both mouse buttons, have been held for a while.
  static inline bool clickHighlightAll = false;

  static inline Vec2 analogStick{};
  static inline Vec2 analogStick2{};
  static inline bool rb = false, lb = false;
  static inline bool rbOld = false, lbOld = false;
  // The stick is pulled straight down, as to get down from something.
  static bool IsStickDown() { return std::abs(analogStick.x) < 0.5f && analogStick.y < -0.8f; }

  static inline bool backButton = false;
  static inline bool backButtonDown = false;

  static void UpdateMousePositions();
  // Does nothing while game time stands still.
  static void UpdateClicks();
  // Only the place of the mouse or finger, for what runs earlier in the frame and must not miss a quick tap.
  static void CatchUpWithPointer();

  void OnCreate() override;

 private:
  static void SetClick(bool held);

  static inline bool clickOld = false;
  static inline bool backButtonOld = false;
  static inline float timer = 0;
};
