/*
 * Lets the player set the brightness by dragging a slider or, on a pad, in steps of 0.1, and
 * stores it on OK. picture_ holds the value and the slider shows it. AwakeScene must find the
 * slider before OnStart loads the picture, since the slider's range is passed to the load.
 * Confirming also sets the preference by which the splash skips this screen.
 */
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/platform/preferences.h"
#include "engine/world/describe.h"
#include "presentation/menus/main_menu_slider.h"
#include "presentation/menus/picture_setting.h"

// Asks for the brightness, on the first run only.
class scene_Gammascreen : public SubGameScene {
 public:
  void AwakeScene() override {
    slider_ = Item<MainMenu_SliderStub>("Slider");
    slider_->onStubDragged.Add(this, &scene_Gammascreen::onSliderStubDragged);
    Item<MainMenu_Button>("ButtonOK")->onClicked.Add(this, &scene_Gammascreen::OnOkButtonClicked);
  }

  void OnStart() override {
    SubGameScene::OnStart();
    CursorManager::SetShowCursor(!UserInterfaceManager::playerUsingPad);
    picture_ = PictureSetting::Load(slider_->minValue, slider_->maxValue);
    slider_->SetCurrentValue(picture_.gamma);
  }

  void Logic() override {
    if (!UserInterfaceManager::playerUsingPad) return;
    if (InputManager::clickDown) OnOkButtonClicked();
    // The old state is compared too, so holding the button down moves the value by one step only.
    if (InputManager::lb && !InputManager::lbOld) Nudge(-kPadStep);
    if (InputManager::rb && !InputManager::rbOld) Nudge(+kPadStep);
  }

 private:
  static constexpr float kPadStep = 0.1f;

  void onSliderStubDragged(float value) { picture_.Set(value); }

  void Nudge(float step) {
    // Near an end the step is cut short: with a maximum of 2, a step up from 1.95 gives 2.
    picture_.Set(std::clamp(picture_.gamma + step, slider_->minValue, slider_->maxValue));
    slider_->SetCurrentValue(picture_.gamma);
  }

  void OnOkButtonClicked() {
    // OK can come from the button or the pad, and only the first one may store and leave.
    if (std::exchange(once, true)) return;
    Preferences::SetInt("AlreadySetGamma", 1);
    picture_.Store();
    GameSceneManager::StartExitToLevel("Titlescreen");
  }

  Ref<MainMenu_SliderStub> slider_;
  PictureSetting picture_;
  bool once = false;
};

REGISTER(scene_Gammascreen, SubGameScene);
