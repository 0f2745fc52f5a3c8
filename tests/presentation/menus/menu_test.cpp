/*
 * Works the menu, its sliders and its locks through fed taps, keys and pad buttons, and checks
 * what the game does afterwards. The fixture's helpers feed an input and then run a second, so
 * that the menu has opened or closed before the next step. Level, preferences, time scale and
 * several flags are shared statics, so a test that changes a flag puts it back. Many tests end
 * with a tap on the floor: if he walks, neither a lock nor stopped time is left over.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "core/player/glimkin.h"
#include "engine/render/image_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/levels.h"
#include "fixtures/classes/cellar.h"
#include "presentation/menus/main_menu_slider.h"
#include "presentation/menus/menu_scene.h"
#include "support/pointer_test.h"

class MenuTest : public PointerTest {
 protected:
  static void PressEscape() {
    Input::Feed::Key("Escape", true);
    Input::Feed::Key("Escape", false);
    RunSeconds(1);
  }
  static void Choose(std::string_view button) {
    Tap(PlaceOf(button));
    RunSeconds(1);
  }
  static Ref<MainMenu_SliderStub> Slider(std::string_view name) { return World::Get(name)->Get<MainMenu_SliderStub>(); }
};

TEST_F(MenuTest, AButtonClicksOncePerVisitAndNotWhileLocked) {
  Build("Button: {use: MenuButton, position: [-6, 1]}");
  const Ref<MainMenu_Button> button = World::Get("Button")->Get<MainMenu_Button>();
  int clicks = 0;
  button->onClicked.Add([&] { ++clicks; });
  Tap(kWall);
  Tap(kWall);
  EXPECT_EQ(clicks, 1);

  // Moving off the button ends the visit, so that only the lock can be what stops the next click.
  Tap({0, 6});
  const InputLock lock;
  Tap(kWall);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->spriteRenderer->color.a, 0.25f);
}

TEST_F(MenuTest, ALockThatFindsThePointerOnAButtonDoesNotKeepInputOff) {
  // This leaves the pointer on the button, which is the state that the lock then finds. The
  // pointer moves away while the lock is held.
  Tap(PlaceOf("InventoryButton"));
  {
    const InputLock lock;
    Tap(kWall);
  }
  Tap(kFloor);
  EXPECT_TRUE(Globals::glimkin->IsWalking());
}

TEST_F(MenuTest, EscapeIsIgnoredWhileLockedOrStruggling) {
  // The two reasons are tried one at a time: first the struggle without a lock, then a lock
  // without the struggle.
  CursorManager::effortCursor = true;
  PressEscape();
  CursorManager::effortCursor = false;
  const InputLock lock;
  PressEscape();
  EXPECT_FALSE(MenuScene::isVisible);
}

TEST_F(MenuTest, ALockAskedForBehindTheMenuHoldsOnceTheMenuHasClosed) {
  PressEscape();
  ASSERT_TRUE(MenuScene::isVisible);
  std::optional<InputLock> lock;
  // Taken while the menu is showing, the lock must not stop the menu's own button, and must still
  // count after the menu has gone.
  lock.emplace();
  Choose("button_back");
  EXPECT_FALSE(MenuScene::isVisible);
  Tap(kFloor);
  EXPECT_FALSE(Globals::glimkin->IsWalking());

  lock.reset();
  Tap(kFloor);
  EXPECT_TRUE(Globals::glimkin->IsWalking());
}

// Each order of opening and leaving the menu (back to the game, or starting over) and of losing and regaining the
// focus, one step a second: time stands still exactly while the menu shows or the focus is away.
TEST_F(MenuTest, TimeRunsOnceNeitherTheMenuNorALostFocusHoldsIt) {
  enum class Step { OpenMenu, LeaveMenu, LoseFocus, RegainFocus };
  using enum Step;
  const auto told = [](const std::vector<Step>& steps, bool startingOver) {
    std::string text = startingOver ? "starting over:" : "going back:";
    // The words stand in the order of the enum, because the step's number is the index. Opening
    // and then losing the focus reads "going back: open lose".
    for (const Step step : steps) text += std::array{" open", " leave", " lose", " regain"}[static_cast<int>(step)];
    return text;
  };
  for (const bool startingOver : {false, true}) {
    // The steps begin in ascending order, so that next_permutation passes through all 24 orders
    // before it wraps and reports found as false. Six of them open before leaving and lose before
    // regaining; with both ways of leaving that makes twelve runs.
    std::vector<Step> order = {OpenMenu, LeaveMenu, LoseFocus, RegainFocus};
    do {
      const auto before = [&](Step first, Step then) {
        return std::ranges::find(order, first) < std::ranges::find(order, then);
      };
      // In a do-while loop, continue jumps to the condition, so a skipped order still moves on to
      // the next one.
      if (!before(OpenMenu, LeaveMenu) || !before(LoseFocus, RegainFocus)) continue;
      EnterCellar();
      bool menu = false, away = false;
      std::vector<Step> done;
      for (const Step step : order) {
        done.push_back(step);
        switch (step) {
          case OpenMenu:
            Input::Feed::Key("Escape", true);
            Input::Feed::Key("Escape", false);
            menu = true;
            break;
          case LeaveMenu:
            Tap(PlaceOf(startingOver ? "button_delete" : "button_back"));
            if (startingOver) {
              RunSeconds(0.5f);
              Tap(PlaceOf("button_approve"));
            }
            menu = false;
            break;
          case LoseFocus:
          case RegainFocus:
            away = step == LoseFocus;
            Application::SetPaused(away);
            break;
        }
        RunSeconds(1);
        const std::string trace = told(done, startingOver);
        // Visibility is not compared right after the opening step, but it is after a change of
        // focus that follows while the menu should be open.
        if (step != OpenMenu) EXPECT_EQ(MenuScene::isVisible, menu) << trace;
        // The conditional binds more loosely than ||, so either hold alone gives 0.
        EXPECT_EQ(Time::scale, menu || away ? 0 : 1) << trace;
      }
      RunSeconds(4);
      Tap(kFloor);
      RunSeconds(0.3f);
      EXPECT_TRUE(Globals::glimkin->IsWalking()) << told(order, startingOver);
    } while (std::ranges::next_permutation(order).found);
  }
}

TEST_F(MenuTest, AFocusLostWhileTheMenuClosesGivesTimeBackWhenItReturns) {
  PressEscape();
  Tap(PlaceOf("button_back"));
  // Long enough for the closing to have begun but not ended, so that the pause falls in the middle
  // of it.
  RunSeconds(0.1f);
  Application::SetPaused(true);
  RunSeconds(0.6f);
  EXPECT_FALSE(MenuScene::isVisible);
  // The menu is gone by now, so the lost focus alone has to keep time at 0.
  EXPECT_EQ(Time::scale, 0);
  Application::SetPaused(false);
  RunSeconds(0.5f);
  EXPECT_EQ(Time::scale, 1);
  Tap(kFloor);
  RunSeconds(0.3f);
  EXPECT_TRUE(Globals::glimkin->IsWalking());
}

// Escape in the open menu, or the level's saves deleted from it, where the subroom holds the black a while on game
// time on its way out: game time stays still, the hold is passed over, and the level is left once the picture is
// covered.
TEST_F(MenuTest, ALevelLeftFromTheMenuGoesPastItsSubroomsBlackHold) {
  // The hold is a static of the scene. The destructor clears it even when an ASSERT leaves the
  // test early.
  struct BlackHold {
    BlackHold() { scene_test_Main::blackHold = 2; }
    ~BlackHold() { scene_test_Main::blackHold = 0; }
  } hold;
  for (const bool toTheTitle : {false, true}) {
    EnterCellar();
    // Starting over ends in a level of the same name, so only the count can show that it was
    // loaded again.
    const int loads = Levels::LoadCount();
    PressEscape();
    ASSERT_TRUE(MenuScene::isVisible);
    if (toTheTitle) {
      // PressEscape would run a whole second, but time is to be checked after 0.2 seconds.
      Input::Feed::Key("Escape", true);
      Input::Feed::Key("Escape", false);
    } else {
      Choose("button_delete");
      Tap(PlaceOf("button_approve"));
    }
    RunSeconds(0.2f);
    EXPECT_EQ(Time::scale, 0) << toTheTitle;
    // Longer than the hold: had game time run behind the black, the hold would have ended before the level did.
    RunSeconds(3);
    EXPECT_GT(Levels::LoadCount(), loads) << toTheTitle;
    EXPECT_EQ(Levels::Name(), toTheTitle ? "Titlescreen" : "test_cellar");
    EXPECT_EQ(scene_test_Main::blackHoldsEnded, 0) << toTheTitle;
  }
}

TEST_F(MenuTest, TheGameGetsItsCameraAndItsRedLookBack) {
  // Stored before the cellar is entered, so that the level starts with it.
  Preferences::SetFloat("GameSettingsGamma", 1.3f);
  EnterCellar();
  Globals::SetCameraRed();
  const float red = Globals::bcg->contrast, brightness = Globals::bcg->brightness;
  const float cameraX = Camera::Main()->object->Position().x;
  PressEscape();
  // The menu shows the green contrast even though the game was red, and leaves the brightness as
  // it was.
  EXPECT_EQ(Globals::bcg->contrast, Globals::greenContrast);
  EXPECT_EQ(Globals::bcg->brightness, brightness);
  EXPECT_EQ(Camera::Main()->orthographicSize, 7.58f);

  Choose("button_back");
  EXPECT_EQ(Globals::bcg->contrast, red);
  EXPECT_EQ(Camera::Main()->orthographicSize, 7.68f);
  EXPECT_NEAR(Camera::Main()->object->Position().x, cameraX, 0.1f);
}

TEST_F(MenuTest, StoredSettingsAreBroughtIntoTheSlidersRanges) {
  constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
  const struct {
    // The same number is stored under each key. 40 is cut to the upper ends 1.5 and 1, and -3 to
    // the lower ends 0.7 and 0. A stored 0 gives gamma 1, not 0.7, and a value that is no number
    // gives 1 and 0.5.
    float stored, gamma, volume;
  } cases[] = {{0.9f, 0.9f, 0.9f}, {0, 1, 0}, {-3, 0.7f, 0}, {40, 1.5f, 1}, {kNotANumber, 1, 0.5f}};
  // Nothing has been stored yet, so this is the volume a new player gets.
  EXPECT_FLOAT_EQ(Globals::VolumeSetting(), 0.5f);
  EXPECT_NEAR(Slider("slider_sound")->ShownValue(), 0.5f, 0.001f);
  for (const auto& [stored, gamma, volume] : cases) {
    for (const char* key : {"GameSettingsGamma", "GameSettingsBrightness", "GameSettingsVolume"}) {
      Preferences::SetFloat(key, stored);
    }
    EnterCellar();
    EXPECT_FLOAT_EQ(Globals::bcg->gamma, gamma) << stored;
    EXPECT_FLOAT_EQ(Globals::AudioVolume(), volume) << stored;
    EXPECT_NEAR(Slider("slider_sound")->ShownValue(), volume, 0.001f) << stored;
  }
}

TEST_F(MenuTest, AKnobStaysOnItsTrackAndTellsOnlyOfDrags) {
  Build(R"(
    Track: {use: SliderTrack, position: [-6, 1]}
    Knob: {use: SliderKnob, position: [-6, 1], MainMenu_SliderStub: {sliderArea: Track, minValue: 2, maxValue: 4}}
    Gauge: {MainMenu_Test: {slider: Knob}})");
  RunFrames(1);
  const Ref<Object> gauge = World::Get("Gauge");
  Slider("Knob")->SetCurrentValue(3.5f);
  // A value set by code is not passed on: the gauge, whose scale follows the slider, still has its
  // first scale.
  EXPECT_EQ(gauge->LocalScale().x, 1);

  Press(PlaceOf("Knob"));
  // Far beyond the right end of the track, which has to give maxValue; the next point lies beyond
  // the left end and gives minValue.
  Press({12, 3});
  EXPECT_NEAR(gauge->LocalScale().x, 4, 0.001f);
  Press({-13, 3});
  EXPECT_NEAR(gauge->LocalScale().x, 2, 0.001f);
  // The track's centre is at -6, so the knob may go no further left than -10.3 although the
  // pointer went to -13.
  EXPECT_GT(PlaceOf("Knob").x, -6 - 4.3f);
}

TEST_F(MenuTest, APlainPictureCanOpenTheMenu) {
  Build("Signpost: {position: [-6, 1], MenuBar_Menu: {}}");
  Choose("Signpost");
  EXPECT_TRUE(MenuScene::isVisible);
  Choose("button_back");
  Press(kFloor);
  RunSeconds(0.3f);
  EXPECT_TRUE(Globals::glimkin->IsWalking());
}

TEST_F(MenuTest, StripesMaskOnlyWhatIsWiderThanThePicture) {
  // With a camera size of 7.68, half the view is 7.68 * 960 / 720 = 10.24 wide on the narrow
  // screen, so the stripe starts at the screen's edge. At 1680 it would be 17.92, wider than the
  // picture, and the stripe starts at 13.59.
  for (const auto& [width, innerEdge] : {std::pair(1680, 13.59f), std::pair(960, 10.24f)}) {
    SetScreen(width, 720);
    EnterCellar();
    const Ref<Object> stripe = World::Get("StripeRight");
    // The stripe grows from its centre, so its inner edge lies half its width nearer the middle;
    // abs allows for a mirrored stripe.
    EXPECT_NEAR(stripe->LocalPosition().x - std::abs(stripe->Scale().x) / 2, innerEdge, 0.01f);

    // On a narrow screen a close-up widens the view to the whole picture.
    GameSceneManager::StartSceneWithName("Subroom_Painting");
    RunSeconds(2);
    EXPECT_GT(stripe->LocalPosition().x - std::abs(stripe->Scale().x) / 2, 13.58f);
  }
}

TEST_F(MenuTest, TheBrightnessScreenIsSetAndLeftByPad) {
  UseMode(Mode::Pad);
  LoadLevel("gammascreen");
  RunSeconds(1.5f);
  for (int i = 0; i < 8; ++i) PushPadButton("RB");
  PushPadButton("LB");
  // This fits steps of 0.1 that stop at the top: eight up from 1 are cut to 1.5, and one down
  // makes 1.4.
  EXPECT_NEAR(Slider("Slider")->ShownValue(), 1.4f, 0.001f);
  PushPadButton("Fire1");
  EXPECT_NEAR(Preferences::GetFloat("GameSettingsGamma"), 1.4f, 0.001f);
  EXPECT_EQ(GameSceneManager::exitLevel, "Titlescreen");
  RunSeconds(4);
}

TEST_F(MenuTest, TheTitleWipesWhatTheTrailerLeftAndQuitsOnEscape) {
  Preferences::SetString("CurrentLevel", "trailer");
  LoadLevel("Titlescreen");
  RunSeconds(2);
  PressEscape();
  // Reading the request also clears it, so that the static flag does not reach the next test.
  EXPECT_TRUE(std::exchange(Application::quitRequested, false));
  EXPECT_FALSE(MenuScene::isVisible);

  Tap({0, 0});
  EXPECT_EQ(Levels::Name(), "company");
  EXPECT_FALSE(Preferences::HasKey("CurrentLevel"));
}

TEST_F(MenuTest, ATapOfASingleFrameIsEnough) {
  // Press and release are fed with no frame between them, so code that only asks whether the
  // button is down now would miss the tap.
  const auto flick = [](Vec2 point) {
    Input::Feed::MouseMoved(OnScreen(point));
    Input::Feed::Button(MouseButton::Left, true);
    Input::Feed::Button(MouseButton::Left, false);
    RunSeconds(0.8f);
  };
  const InventoryEntry key = Carry("Key");
  RunSeconds(1.5f);
  flick(kWall);
  flick(PlaceOf("InventoryButton"));
  flick(key->inventoryItemGameObject->Position());
  EXPECT_EQ(CursorManager::pinnedItem, key);
  flick(PlaceOf("MenuButton"));
  ASSERT_TRUE(MenuScene::isVisible);
  flick(PlaceOf("button_back"));
  ASSERT_FALSE(MenuScene::isVisible);
  flick(kFloor);
  EXPECT_TRUE(Globals::glimkin->IsWalking());
}
