/*
 * Draws a centred panel in every frame, with one button for all levels and one for each level that
 * has checkpoints. A press removes them from the store, then writes the store out and flushes the
 * preferences.
 */
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/gui.h"
#include "engine/world/describe.h"
#include "save/level_serializer.h"

namespace {

constexpr Vec2 kPanelSize{400, 600};
constexpr float kMargin = 4;
constexpr float kRowHeight = 22;
constexpr float kGapAfterFirst = 60;

void DeleteLevels(const std::vector<std::string>& levels) {
  for (const std::string& level : levels) LevelSerializer::SavedGames().Remove(level);
  LevelSerializer::SaveDataToFile();
  Preferences::Flush();
}

}  // namespace

// A developer's panel, for a level's data to place: deletes the checkpoints of one level or of all.
class DeleteSaveGamesMenu : public Component {
 public:
  void OnFrame() override {
    // The names are copied because a button removes entries from the very map that they come from.
    std::vector<std::string> levels;
    for (const auto& [level, checkpoints] : LevelSerializer::SavedGames()) levels.push_back(level);

    const Vec2 middle = Screen::Size() / 2.f;
    const Rect panel{middle - kPanelSize / 2.f, middle + kPanelSize / 2.f};
    Gui::Box(panel);

    // Centres the column: three levels make four rows and the gap, 22 * 4 + 60 = 148, so it starts
    // 74 above the middle.
    float top = middle.y - (kRowHeight * static_cast<float>(levels.size() + 1) + kGapAfterFirst) / 2;
    const auto button = [&](std::string text) {
      const Rect area{{panel.min.x + kMargin, top}, {panel.max.x - kMargin, top + kRowHeight - 2}};
      top += kRowHeight;
      return Gui::Button(area, std::move(text));
    };
    if (button("Delete All Saved Games")) DeleteLevels(levels);
    top += kGapAfterFirst;
    for (const std::string& level : levels) {
      if (button("Delete " + level)) DeleteLevels({level});
    }
  }
};
REGISTER(DeleteSaveGamesMenu, Component);
