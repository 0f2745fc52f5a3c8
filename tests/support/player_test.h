#pragma once

#include "chapters/chapter.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "support/world_test.h"

// For tests that steer the protagonist with pointer and pad, in the levels "test_gym" and "test_drain".
class PlayerTest : public WorldTest {
 protected:
  PlayerTest() {
    Preferences::Forget();
    LevelSerializer::Forget();
    Globals::deathsDictionary.clear();
  }
  ~PlayerTest() override {
    UserInterfaceManager::playerUsingPad = false;
    UserInterfaceManager::playerUsingTouch = true;
    InputManager::analogStick = InputManager::analogStick2 = {};
    CursorManager::effortCursor = false;
    Screen::width = 1280;
  }

  static void Enter(const std::string& level) {
    LoadLevel(level);
    RunSeconds(1);
    ASSERT_FALSE(IsInputLocked());
  }
  static void TakePad() {
    UserInterfaceManager::playerUsingPad = true;
    UserInterfaceManager::playerUsingTouch = false;
  }

  // Each of these two takes a sixth of a second.
  static void Tap(Vec2 worldPoint) {
    Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(worldPoint));
    Input::Feed::Button(MouseButton::Left, true);
    RunFrames(3);
    Input::Feed::Button(MouseButton::Left, false);
    RunFrames(7);
  }
  static void PressAction() {
    Input::Feed::Axis("Fire1", 1);
    RunFrames(3);
    Input::Feed::Axis("Fire1", 0);
    RunFrames(7);
  }
  static void TapOn(std::string_view item) { Tap(Vec2(World::Get(item)->Position())); }
  static void PushStick(Vec2 stick) {
    Input::Feed::Axis("Horizontal", stick.x);
    Input::Feed::Axis("Vertical", stick.y);
  }

  static testing::AssertionResult RunUntil(const std::function<bool()>& done, float limit = 30) {
    for (float waited = 0; waited < limit; waited += Time::kFrame) {
      if (done()) return testing::AssertionSuccess();
      RunFrames(1);
    }
    return testing::AssertionFailure() << "not within " << limit << " s";
  }
  static void Settle() {
    ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking() && !IsInputLocked(); }));
    RunFrames(2);
  }

  // Plays the level again from a checkpoint written now, as a continue would, and lets it run for `seconds`. Each
  // checkpoint has a name of its own, since a level writes a name only once.
  static void ComeBackFromACheckpoint(const std::string& level, float seconds) {
    static int saves = 0;
    Globals::SaveGame("Test" + std::to_string(++saves));
    LoadLevel(level);
    RunSeconds(seconds);
  }

  static Vec2 Place() { return Boy()->object->Position(); }
  static std::string Playing() { return std::string(Boy()->MoveSystem()->GetActiveAnimation()->Playing()); }
  // How often he has come up to an item_test_Prop.
  static int Visits(std::string_view item) {
    AItem& prop = *MainRoom()->Item(item);
    return prop.GetType().FindMember("visits")->Get(Instance::Of(prop)).As<std::int32_t>();
  }
};

MATCHER_P2(IsNear, point, tolerance, "") {
  *result_listener << "at " << arg.x << ", " << arg.y;
  return glm::distance(Vec2(arg), Vec2(point)) <= tolerance;
}
