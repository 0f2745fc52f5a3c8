/*
 * Samples mouse, touch or pad into static fields, by way of two updates: one for the pointer's
 * place and the back button, one for the clicks. Both choose their source by the device flags of
 * UserInterfaceManager. Edges such as clickDown come from comparing with the value sampled before,
 * so they are relative to the last update that ran, not to the last frame.
 */
#include "core/input/input_manager.h"

#include "core/input/cursor_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/state/globals.h"
#include "engine/audio/sound_source.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

namespace {

constexpr float kHighlightAllHold = 0.5f;
constexpr float kScreenWidthsPerSecond = 0.5f;

bool IsPhone() {
  return Application::platform == Application::Platform::Android ||
         Application::platform == Application::Platform::iPhone;
}

bool IsPressed(std::string_view axis) { return Input::Axis(axis) > 0; }

bool AreTwoHeld() {
  return Input::Touches().size() > 1 ||
         (!IsPhone() && Input::IsHeld(MouseButton::Left) && Input::IsHeld(MouseButton::Right));
}

void PutPointerAt(Vec2 screenPoint) {
  InputManager::mousePosition2D = screenPoint;
  InputManager::mousePosition3D = {InitManagers::cameraMain->ScreenToWorld(screenPoint), InputManager::kPointerZ};
}

void UpdatePadPointer() {
  InputManager::analogStick = {Input::Axis("Horizontal"), Input::Axis("Vertical")};
  InputManager::analogStick2 = {Input::Axis("Horizontal2"), Input::Axis("Vertical2")};
  if (!Globals::glimkin || !Globals::glimkin->MoveSystem()->IsEnabled()) return;

  // Both axes are scaled by the screen's width, so the pointer is equally fast both ways: at full
  // tilt on a screen 1920 pixels wide it moves 960 pixels a second, or 16 in a frame of 1/60 s.
  const Vec2 step = InputManager::analogStick * Screen::Size().x * kScreenWidthsPerSecond * Time::Delta();
  InputManager::mousePosition2D = glm::clamp(InputManager::mousePosition2D + step, Vec2(0), Screen::Size());
  // In a close-up the light that follows the world point is all that shows where the stick is aiming.
  if (!GameSceneManager::IsWalkingScene()) PutPointerAt(InputManager::mousePosition2D);
}

void RestartForDeveloper() {
  Globals::soundSystem->StopEnviroments(0);
  for (const Ref<SoundSource>& music : {SoundSystem::music, SoundSystem::music2}) {
    if (music) music->Stop();
  }
  Globals::DeleteSaveGamesFromLevel();
  CursorManager::effortCursor = false;
  if (Levels::Is("titlescreen")) return Globals::DeleteSaveGames();

  Preferences::SetInt(Globals::SavedGameKey(Levels::Name()), -1);
  InventoryManager::inventoryItemsList.clear();
  Globals::LoadLevel(ToLower(Levels::Name()));
}

}  // namespace

void InputManager::OnCreate() { click = clickDown = clickUp = anyButtonDown = clickOld = backButton = false; }

void InputManager::UpdateMousePositions() {
  if (UserInterfaceManager::playerUsingPad) {
    UpdatePadPointer();
  } else if (UserInterfaceManager::playerUsingTouch) {
    // Any update without two held starts the wait again, so the highlight needs more than 0.5 s
    // without a break.
    timer = AreTwoHeld() ? timer + Time::Delta() : 0;
    clickHighlightAll = timer > kHighlightAllHold;
  }
  CatchUpWithPointer();
  backButton = IsPressed("Cancel");
  backButtonDown = backButton && !backButtonOld;
  backButtonOld = backButton;
}

void InputManager::CatchUpWithPointer() {
  if (UserInterfaceManager::playerUsingPad) return;
  if (!UserInterfaceManager::playerUsingTouch) return PutPointerAt(Input::MousePosition());
  // With two held the pointer keeps its place, so a second finger does not pull it away.
  if (AreTwoHeld()) return;

  if (!Input::Touches().empty()) {
    PutPointerAt(Input::Touches().front());
  } else if (!IsPhone() && Input::IsHeld(MouseButton::Left)) {
    PutPointerAt(Input::MousePosition());
  }
}

void InputManager::UpdateClicks() {
  // Leaves the click fields as they were, so a button let go while time stands still shows as
  // clickUp in the first update afterwards.
  if (Time::scale < 0.01f) return;

  if (UserInterfaceManager::playerUsingPad) {
    SetClick(IsPressed("Fire1"));
    // std::exchange stores the new state and yields the one before, so a reader finds the moment
    // of the press from rb and rbOld.
    rbOld = std::exchange(rb, IsPressed("RB"));
    lbOld = std::exchange(lb, IsPressed("LB"));
  } else if (UserInterfaceManager::playerUsingTouch) {
    const bool onIPhone = Application::platform == Application::Platform::iPhone;
    SetClick(onIPhone ? !Input::Touches().empty() : Input::IsHeld(MouseButton::Left));
    anyButtonDown = click;
  } else {
    SetClick(Input::IsHeld(MouseButton::Left));
    // Must follow SetClick, whose edge it replaces: here the right button counts as going down
    // too, while click and clickUp follow the left one alone.
    clickDown = Input::WentDown(MouseButton::Left) || Input::WentDown(MouseButton::Right);
    anyButtonDown = Input::AnythingWentDown() || click || Input::IsHeld(MouseButton::Right);
    const bool alt = Input::IsKeyHeld("Left Alt") || Input::IsKeyHeld("Right Alt");
    if (alt && Input::KeyWentDown("R")) RestartForDeveloper();
  }
}

// Over four updates with held false, true, true, false, clickDown is true only in the second and
// clickUp only in the fourth. clickOld is written last because both edges compare with it.
void InputManager::SetClick(bool held) {
  click = held;
  clickDown = click && !clickOld;
  clickUp = !click && clickOld;
  clickOld = click;
}

REGISTER(InputManager, Component);
