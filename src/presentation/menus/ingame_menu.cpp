/*
 * Connects the menu's widgets to the settings and actions behind them, and lets Escape open the
 * menu from a level or leave the menu for the title. Brightness passes through picture_ and is
 * stored when the back or help button closes the menu, while volume is stored at each drag. While
 * the submenu for deleting saves is open, the other widgets take no clicks.
 */
#include "core/input/cursor_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/state/globals.h"
#include "core/state/level_position.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/world/describe.h"
#include "presentation/audio/sound_system.h"
#include "presentation/hints/dream_hint_manager.h"
#include "presentation/menus/ingame_sub_menu.h"
#include "presentation/menus/main_menu_slider.h"
#include "presentation/menus/menu_scene.h"
#include "presentation/menus/picture_setting.h"

// The buttons and sliders of the menu subroom, and the Escape key. Every level has one, so this is also what puts the
// stored brightness on each new camera.
class IngameMenu : public Component {
 public:
  Ref<MainMenu_Button> backButton, deleteButton, helpButton;
  Ref<MainMenu_SliderStub> brightnessSlider, soundSlider;
  Ref<IngameSubMenu> deleteSavesSubMenu;

  void OnCreate() override {
    backButton->onClicked.Add(this, &IngameMenu::OnBackButtonClicked);
    deleteButton->onClicked.Add(this, &IngameMenu::OnDeleteSaveGamesButtonClicked);
    helpButton->onClicked.Add(this, &IngameMenu::OnHelpButtonClicked);
    brightnessSlider->onStubDragged.Add(this, &IngameMenu::OnBrightnessSliderStubDragged);
    soundSlider->onStubDragged.Add(this, OnSoundSliderStubDragged);
    // Nothing else enables the widgets again after the delete button has disabled them, so the
    // submenu must report when it is hidden.
    deleteSavesSubMenu->onHidden.Add(this, [this] { SetWidgetsEnabled(true); });

    picture_ = PictureSetting::Load(brightnessSlider->minValue, brightnessSlider->maxValue);
    picture_.Apply();
    // A brightness of 0 or less puts the slider at 1; picture_ itself is not changed by this.
    brightnessSlider->SetCurrentValue(picture_.brightness > 0 ? picture_.brightness : 1);
    soundSlider->SetCurrentValue(Globals::VolumeSetting());
  }

  void OnFrame() override {
    if (!LevelPosition::IsInStory() || !CursorManager::ShowCursor() || CursorManager::effortCursor) return;
    // A running fade blocks the key, so that Escape does not start another change of scene in the
    // middle of one.
    if (!Input::KeyWentDown("Escape") || FadeManager::direction != 0) return;
    if (MenuScene::isVisible) return LeaveForTitle();

    // Noted before the menu starts, while the level's subroom is still the current one;
    // LeaveForTitle needs it later.
    lastScene = GameSceneManager::actualSubScene;
    if (Globals::glimkin) Globals::glimkin->StopMove();
    GameSceneManager::StartMenuScene();
  }

 private:
  static constexpr float kQuickFade = 0.3f;

  void LeaveForTitle() const {
    // This is empty unless Escape opened the menu. The room and the menu get the same 0.3, so that
    // neither holds up the exit with a longer fade.
    if (lastScene) lastScene->fadeOutTime = kQuickFade;
    GameSceneManager::menuScene->fadeOutTime = kQuickFade;
    GameSceneManager::StartExitToLevel("titlescreen");
  }

  void OnBackButtonClicked() {
    picture_.Store();
    GameSceneManager::ReturnFromMenuScene();
    if (InventoryManager::inventoryShowing) InventoryManager::inventoryShowing->Show();
  }

  // The dream waits on game time first, so it begins once the menu has closed.
  void OnHelpButtonClicked() {
    // The menu closes even when there is no dream to show, as StartDream then does nothing.
    if (Globals::glimkin && Globals::glimkin->dreamHints) Globals::glimkin->dreamHints->StartDream();
    OnBackButtonClicked();
  }

  void OnDeleteSaveGamesButtonClicked() {
    SetWidgetsEnabled(false);
    deleteSavesSubMenu->Open();
  }

  void OnBrightnessSliderStubDragged(float value) { picture_.Set(value); }

  static void OnSoundSliderStubDragged(float value) {
    // UpdateVolume is given no value, so the preference has to be written before the call.
    Preferences::SetFloat("GameSettingsVolume", value);
    Globals::soundSystem->UpdateVolume();
  }

  void SetWidgetsEnabled(bool enabled) const {
    // The sliders count as buttons here, and each widget's object needs a BoxCollider. Only the
    // colliders are switched, so the widgets stay in view.
    const Ref<MainMenu_Button> widgets[] = {backButton, deleteButton, helpButton, brightnessSlider, soundSlider};
    for (const Ref<MainMenu_Button>& widget : widgets) widget->object->Get<BoxCollider>()->SetEnabled(enabled);
  }

  Ref<SubGameScene> lastScene;
  PictureSetting picture_;
};

DESCRIBE(IngameMenu, Component) {
  FIELD(backButton);
  FIELD(deleteButton);
  FIELD(helpButton);
  FIELD(brightnessSlider);
  FIELD(soundSlider);
  FIELD(deleteSavesSubMenu);
}
