#include "presentation/hints/bubble_sheets.h"

#include "engine/assets/drawing.h"
#include "engine/world/levels.h"

BubbleSheets::Pictures BubbleSheets::Load(std::string_view sheet) {
  Pictures pictures;
  for (const auto& picture : Sprite::LoadAll(fmt::format("Bubbles/{}/{}", Levels::Name(), sheet))) {
    pictures.Set(picture->name, picture);
  }
  return pictures;
}
