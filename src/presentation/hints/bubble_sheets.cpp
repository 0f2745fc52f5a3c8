/*
 * Reads one sheet of bubble drawings of the loaded level into a map from name to picture, which is
 * empty when the level has no such sheet.
 */
#include "presentation/hints/bubble_sheets.h"

#include "engine/assets/drawing.h"
#include "engine/base/log.h"
#include "engine/world/levels.h"

BubbleSheets::Pictures BubbleSheets::Load(std::string_view sheet) {
  const std::string path = fmt::format("Bubbles/{}/{}", Levels::Name(), sheet);
  if (!Drawing::Exists(path)) return {};
  const std::shared_ptr<const Drawing> drawing = Drawing::Load(path);
  for (const Drawing::Group& group : drawing->groups) {
    // This is only reported: the sheet is loaded all the same.
    if (group.parent >= 0) Log::Error("{}: '{}' would be missing from its picture: leave out the id", path, group.id);
  }
  Pictures pictures;
  for (const auto& picture : Sprite::LoadAll(path)) pictures.Set(picture->name, picture);
  return pictures;
}
