#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Immediate-mode text for developers, shown over the picture. Call it from any step; what is asked for shows in that
// frame alone, in the order asked. Places are pixels from the TOP-left corner of the screen.
class Gui {
 public:
  struct Element {
    Rect area;
    Color fill = kBlack.WithAlpha(0);
    std::string text;  // in the middle of the area
    Color textColor;

    bool operator==(const Element&) const = default;
  };

  static Vec2 TextSize(std::string_view text);
  static void Label(Vec2 topLeft, std::string text, Color color = kWhite);
  static void CenteredLabel(Vec2 center, std::string text, Color color = kWhite);
  static void Box(Rect area, std::string text = {});
  // True in the frame in which the pointer is released over it.
  static bool Button(Rect area, std::string text);
  // Fills the whole screen.
  static void Cover(Color color);

  // What this frame has asked for.
  static const std::vector<Element>& Elements();
};
