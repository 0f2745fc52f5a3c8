/*
 * Eases a popup's scale between 0 and 1 in real time, in the direction last asked for, and rests
 * once it gets there.
 */
#include "presentation/menus/main_menu_popup.h"

#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr float kHidingTime = 0.2f;

}  // namespace

void MainMenu_Popup::OnStart() { object->SetLocalScale(Vec2(0)); }

void MainMenu_Popup::OnFrame() {
  if (showPopup ? scale >= 1 : scale <= 0) return;
  Globals::IncrementProgress(progress, showPopup ? showingTime : kHidingTime, MenuScene::deltaTime);
  scale = showPopup ? Eased(Ease::easeOutSine, progress) : 1 - Eased(Ease::easeInSine, progress);
  object->SetLocalScale(Vec2(scale));
}

void MainMenu_Popup::SetShown(bool shown) {
  // The button asks again on every frame of a press, so only a real change may restart the
  // progress.
  if (std::exchange(showPopup, shown) != shown) progress = 0;
}

DESCRIBE(MainMenu_Popup, Component) { FIELD(showingTime); }
