/*
 * Collects the labels, boxes and buttons asked for during a frame in one shared list, which
 * Elements hands out for painting. Nothing is drawn here, and the list empties itself at the first
 * call of a new frame, so no one has to reset it.
 */
#include "engine/render/gui.h"

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/world/time.h"

namespace {

// Of the built-in font, whose letters are all as wide.
constexpr Vec2 kLetter{7, 13};
constexpr Color kBoxFill{0.06f, 0.07f, 0.1f, 0.8f};
constexpr Color kButtonFill{0.25f, 0.31f, 0.33f, 0.9f};
constexpr Color kPointedButtonFill{0.37f, 0.54f, 0.52f, 0.9f};

std::vector<Gui::Element>& ThisFrame() {
  static std::vector<Gui::Element> elements;
  static std::int64_t frame = 0;
  // The exchange stores the current frame number and yields the one before, so only the first call
  // in a frame clears the list.
  if (std::exchange(frame, Time::FrameNumber()) != Time::FrameNumber()) elements.clear();
  return elements;
}

}  // namespace

Vec2 Gui::TextSize(std::string_view text) {
  int lines = 1, column = 0, widest = 0;
  for (const char letter : text) {
    lines += letter == '\n';
    column = letter == '\n' ? 0 : column + 1;
    // "ab" over "c" counts 2 lines and a widest column of 2, which makes 14 by 26 pixels.
    widest = std::max(widest, column);
  }
  return kLetter * Vec2(widest, lines);
}

void Gui::Label(Vec2 topLeft, std::string text, Color color) {
  const Rect area{topLeft, topLeft + TextSize(text)};
  ThisFrame().push_back({.area = area, .text = std::move(text), .textColor = color});
}

void Gui::CenteredLabel(Vec2 center, std::string text, Color color) {
  // Measured before the text is moved away.
  const Vec2 topLeft = center - TextSize(text) / 2.f;
  Label(topLeft, std::move(text), color);
}

void Gui::Box(Rect area, std::string text) {
  ThisFrame().push_back({.area = area, .fill = kBoxFill, .text = std::move(text)});
}

bool Gui::Button(Rect area, std::string text) {
  // The mouse's y counts from the bottom of the screen and the area's from the top, hence the
  // flip.
  const bool pointedAt = area.Contains({Input::MousePosition().x, Screen::Size().y - Input::MousePosition().y});
  ThisFrame().push_back({.area = area, .fill = pointedAt ? kPointedButtonFill : kButtonFill, .text = std::move(text)});
  return pointedAt && Input::WentUp(MouseButton::Left);
}

void Gui::Cover(Color color) { ThisFrame().push_back({.area = {{}, Screen::Size()}, .fill = color}); }

const std::vector<Gui::Element>& Gui::Elements() { return ThisFrame(); }
