/*
 * Collects what the window feeds in between frames and shows it to the game from the next
 * BeginFrame on. Mouse and sticks are copied as they last were, while each button and key queues
 * its changes and shows one a frame. Fingers are tracked by id, and also drive the mouse position
 * and the left button. Queries read the shown side, and the Feed functions write the fed side.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>

#include "engine/base/name_map.h"

namespace {

// A button, key or pad button. It shows one change a frame, so none is missed however quick the hand.
class Switch {
 public:
  void Feed(bool held) {
    // Repeats are dropped, so the counted changes alternate between down and up, and BeginFrame
    // need only flip `held_`.
    if (held == fed_) return;
    fed_ = held;
    ++changesToShow_;
  }
  void BeginFrame() {
    // This comes before the early return, or a press would count as having just gone down in every
    // later frame. A press and release between two frames count 2: the first frame shows it held,
    // the second released.
    before_ = held_;
    if (changesToShow_ == 0) return;
    --changesToShow_;
    held_ = !held_;
  }
  bool IsHeld() const { return held_; }
  bool WentDown() const { return held_ && !before_; }
  bool WentUp() const { return !held_ && before_; }

 private:
  bool fed_ = false, held_ = false, before_ = false;
  int changesToShow_ = 0;
};

struct Finger {
  long id;
  Vec2 position;
  bool shown = false;
  bool lifted = false;
};

constexpr std::array<std::string_view, 4> kSticks = {"Horizontal", "Vertical", "Horizontal2", "Vertical2"};
constexpr std::array<std::string_view, 4> kPadButtons = {"Fire1", "Cancel", "RB", "LB"};

struct Analog {
  Vec2 mouse{};
  std::array<float, kSticks.size()> sticks{};
};

Analog fed, shown;
std::array<Switch, 2> buttons;
std::array<Switch, kPadButtons.size()> padButtons;
NameMap<Switch> keys;
std::vector<Finger> fingers;
std::vector<Vec2> touches;
bool usingTouchScreen = false;

Switch& SwitchOf(MouseButton button) { return buttons[static_cast<std::size_t>(button)]; }

std::optional<std::size_t> IndexIn(std::span<const std::string_view> names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - names.begin()));
}

Switch& PadButton(std::string_view name) {
  if (const auto index = IndexIn(kPadButtons, name)) return padButtons[*index];
  throw std::invalid_argument(fmt::format("There is no input axis '{}'", name));
}

}  // namespace

namespace Input {

Vec2 MousePosition() { return shown.mouse; }
bool IsHeld(MouseButton button) { return SwitchOf(button).IsHeld(); }
bool WentDown(MouseButton button) { return SwitchOf(button).WentDown(); }
bool WentUp(MouseButton button) { return SwitchOf(button).WentUp(); }
std::span<const Vec2> Touches() { return touches; }
bool IsUsingTouchScreen() { return usingTouchScreen; }

// A key that was never fed counts as not held, and is looked up only once it is known to be there.
bool IsKeyHeld(std::string_view key) { return keys.Contains(key) && keys[key].IsHeld(); }
bool KeyWentDown(std::string_view key) { return keys.Contains(key) && keys[key].WentDown(); }

bool AnythingWentDown() {
  // Pad buttons count too, and a finger counts through the left button; sticks do not.
  return std::ranges::any_of(buttons, &Switch::WentDown) || std::ranges::any_of(padButtons, &Switch::WentDown) ||
         std::ranges::any_of(keys, [](const auto& key) { return key.second.WentDown(); });
}

float Axis(std::string_view name) {
  if (const auto stick = IndexIn(kSticks, name)) return shown.sticks[*stick];
  // PadButton is asked first, so a name that is no axis throws here.
  return PadButton(name).IsHeld() || (name == "Cancel" && IsKeyHeld("Escape")) ? 1 : 0;
}

void BeginFrame() {
  shown = fed;
  for (Switch& button : buttons) button.BeginFrame();
  for (Switch& button : padButtons) button.BeginFrame();
  for (auto& [name, key] : keys) key.BeginFrame();

  // A finger goes only after a frame has shown it, so a tap that began and ended between two
  // frames still appears in `touches` once.
  std::erase_if(fingers, [](const Finger& finger) { return finger.lifted && finger.shown; });
  touches.clear();
  for (Finger& finger : fingers) {
    finger.shown = true;
    touches.push_back(finger.position);
  }
}

namespace Feed {

void MouseMoved(Vec2 position) {
  fed.mouse = position;
  usingTouchScreen = false;
}

void Button(MouseButton button, bool held) { SwitchOf(button).Feed(held); }

void Finger(long id, Vec2 position) {
  usingTouchScreen = true;
  const auto isDown = [](const ::Finger& finger) { return !finger.lifted; };
  // A lifted finger may still wait to be shown, so one that comes down again with the same id gets
  // an entry of its own.
  auto finger = std::ranges::find_if(fingers, [&](const ::Finger& each) { return each.id == id && isDown(each); });
  if (finger == fingers.end()) finger = fingers.insert(fingers.end(), {id, position});
  finger->position = position;
  // Only the first finger still down moves the pointer. When it lifts, the next one in order takes
  // over as soon as it moves.
  if (finger != std::ranges::find_if(fingers, isDown)) return;
  fed.mouse = position;
  Button(MouseButton::Left, true);
}

void FingerLifted(long id) {
  for (::Finger& finger : fingers) finger.lifted |= finger.id == id;
  // The left button stays held until the last finger is up.
  if (std::ranges::all_of(fingers, &::Finger::lifted)) Button(MouseButton::Left, false);
}

void Key(std::string_view key, bool held) { keys.FindOrAdd(key).Feed(held); }

void Axis(std::string_view name, float value) {
  if (const auto stick = IndexIn(kSticks, name)) {
    // Sticks are kept within -1..1; for a pad button any value above 0 is a press.
    fed.sticks[*stick] = std::clamp(value, -1.f, 1.f);
  } else {
    PadButton(name).Feed(value > 0);
  }
}

// The releases are fed like any others, so they show from the next frame on as ordinary changes.
// The mouse position stays where it was.
void ReleaseEverything() {
  fed.sticks = {};
  for (::Finger& finger : fingers) finger.lifted = true;
  for (Switch& button : buttons) button.Feed(false);
  for (Switch& button : padButtons) button.Feed(false);
  for (auto& [name, key] : keys) key.Feed(false);
}

}  // namespace Feed
}  // namespace Input
