#pragma once

#include <span>
#include <string_view>

#include "engine/base/math.h"

// The first finger is the left button too.
enum class MouseButton { Left, Right };

// What the player is doing. It changes only between frames, and a press and release between two frames is still seen as
// held for one. Positions are screen pixels from the bottom left.
namespace Input {

Vec2 MousePosition();
bool IsHeld(MouseButton button);
bool WentDown(MouseButton button);
bool WentUp(MouseButton button);
// Where the fingers are, in the order they came down.
std::span<const Vec2> Touches();
// Whether the pointer was last moved by a finger and not by a mouse.
bool IsUsingTouchScreen();

// Keys go by the names on them: "Escape", "R", "Left Alt".
bool IsKeyHeld(std::string_view key);
bool KeyWentDown(std::string_view key);
// Any key or mouse button.
bool AnythingWentDown();

// "Horizontal", "Vertical", "Horizontal2" and "Vertical2" give -1..1, right and up positive. "Fire1", "Cancel", "RB"
// and "LB" give 0 or 1. Escape is "Cancel" too. Throws for any other name.
float Axis(std::string_view name);

// How the window, or a test in its place, tells what happened. It shows from the next frame on.
namespace Feed {

void MouseMoved(Vec2 position);
void Button(MouseButton button, bool held);
// A finger came down or moved.
void Finger(long id, Vec2 position);
void FingerLifted(long id);
void Key(std::string_view key, bool held);
void Axis(std::string_view name, float value);
void ReleaseEverything();

}  // namespace Feed

// Called by Frame.
void BeginFrame();

}  // namespace Input
