/*
 * Draws a rig's skins, poses and animations as labelled rows of still puppets and saves them as
 * numbered PNG pages. RowsOf plans the rows as data whose cells point into the rig, so the loaded
 * rig has to outlive them. DrawPage then builds the objects for up to four rows, runs one frame to
 * paint them into the shared picture and destroys them before the next page.
 */
#include "sheet.h"

#include <filesystem>

#include "engine/assets/drawing.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/puppet_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/world/frame.h"
#include "engine/world/world.h"

namespace {

constexpr int kFrames = 9;
constexpr int kRowsPerPage = 4;
constexpr float kLabelHeight = 18;
constexpr Color kPaper{0.3f, 0.36f, 0.4f};

struct Cell {
  const Animation* animation = nullptr;
  float time = 0;
  std::string skin = "default";
};

struct Row {
  std::string label;
  std::vector<Cell> cells;
};

Row RowOf(const Animation& animation) {
  Row row{fmt::format("{}  {:.2f} s", animation.name, animation.length)};
  for (const Animation::Event& event : animation.events)
    row.label += fmt::format("  {}@{:.2f}", event.name, event.time);
  const int frames = animation.length > 0 ? kFrames : 1;
  // Dividing by one less than the count shows both ends: 2 s gives 0, 0.25 and so on up to 2. An
  // animation of no length gets the one frame at 0.
  for (int i = 0; i < frames; ++i) row.cells.push_back({&animation, animation.length * i / (kFrames - 1)});
  return row;
}

std::vector<Row> RowsOf(const Rig& rig) {
  std::vector<Row> rows;
  for (const auto& [skin, pose] : rig.skins) {
    if (rows.empty() || rows.back().cells.size() == kFrames) rows.push_back({"skins:"});
    rows.back().label += " " + skin;
    rows.back().cells.push_back({.skin = skin});
  }
  for (const Animation& pose : rig.poses) {
    // The address test starts a new row at the first pose, so poses never join the skins' last
    // row.
    if (&pose == &rig.poses.front() || rows.back().cells.size() == kFrames) rows.push_back({"poses:"});
    rows.back().label += "  " + pose.name;
    rows.back().cells.push_back({&pose});
  }
  for (const auto& [name, animation] : rig.animations) {
    if (!animation->isInherited) rows.push_back(RowOf(*animation));
  }
  return rows;
}

Ref<Skeleton> MakePuppet(const std::shared_ptr<const Rig>& rig, const Cell& cell, Ref<Object> page) {
  const Ref<Object> object = World::Create("Frame", page);
  const Ref<Skeleton> skeleton = object->Add<Skeleton>();
  object->Add<PuppetRenderer>();
  skeleton->SetRig(rig);
  skeleton->SetSkin(cell.skin);
  if (cell.animation) skeleton->Play(*cell.animation, /*looping=*/false);
  skeleton->Advance(cell.time);
  skeleton->ClearAll();
  // Holds the pose at the cell's time while the page's frame runs.
  skeleton->timeScale = 0;
  return skeleton;
}

// Around the origin and all that the puppets show.
Rect BoundsOf(const std::vector<Ref<Skeleton>>& puppets) {
  // Keeps the box at least 0.2 on a side, so the scale in LayOutRow never divides by zero.
  std::vector<Vec2> corners{Vec2(0.1f), Vec2(-0.1f)};
  for (const Ref<Skeleton>& puppet : puppets) {
    for (const int index : puppet->GetRig()->paintOrder) {
      const Rig::Bone& bone = puppet->GetRig()->bones[index];
      const Skeleton::PosedBone& posed = puppet->Bones()[index];
      if (!posed.visible) continue;
      const auto [min, max] = bone.piece->bounds;
      // A turned piece can reach farthest with any of its corners, so all four count.
      for (const Vec2 corner : {min, max, Vec2(min.x, max.y), Vec2(max.x, min.y)})
        corners.push_back(posed.toSkeleton.Point(corner + bone.pieceOffset));
    }
  }
  return Rect::Around(corners);
}

// The camera shows one world unit to the pixel, from the bottom-left corner of the screen.
void LayOutRow(const std::shared_ptr<const Rig>& rig, const Row& row, Rect area, Ref<Object> page) {
  std::vector<Ref<Skeleton>> puppets;
  for (const Cell& cell : row.cells) puppets.push_back(MakePuppet(rig, cell, page));
  const Rect bounds = BoundsOf(puppets);
  // At least three columns, so a lone pose gets no more than a third of the row.
  const Vec2 room(area.Size().x / static_cast<float>(std::max<std::size_t>(puppets.size(), 3)), area.Size().y);
  const float scale = std::min(room.x / bounds.Size().x, room.y / bounds.Size().y);
  // Puts the middle of the bounds in the middle of the first column: with a room 100 wide, bounds
  // from -1 to 3 and a scale of 25, the origin lies 25 in and the puppet fills 0 to 100.
  Vec2 origin = area.min + room / 2.f - bounds.Center() * scale;

  const Ref<Object> ground = World::Create("Ground", page);
  ground->SetPosition(Vec3(area.Center().x, origin.y, 1));
  const Ref<RectangleRenderer> line = ground->Add<RectangleRenderer>();
  line->size = {area.Size().x, 1};
  line->color = kWhite.WithAlpha(0.25f);

  for (const Ref<Skeleton>& puppet : puppets) {
    puppet->object->SetPosition(origin);
    puppet->object->SetLocalScale(Vec2(scale));
    origin.x += room.x;
  }
}

void DrawPage(const std::shared_ptr<const Rig>& rig, std::span<const Row> rows, Picture& picture) {
  const Ref<Object> page = World::Create("Page");
  page->Add<Unlit>();
  const float rowHeight = Screen::Size().y / kRowsPerPage;
  const auto topOf = [&](const Row& row) { return rowHeight * static_cast<float>(&row - rows.data()); };
  for (const Row& row : rows) {
    // Labels count down from the top, the world up from the bottom. On a screen 720 high the
    // second row has its label at 182 and its area from 360 to 522.
    const float top = Screen::Size().y - topOf(row);
    LayOutRow(rig, row, {{0, top - rowHeight}, {Screen::Size().x, top - kLabelHeight}}, page);
  }
  Frame::Run([&] {
    for (const Row& row : rows) Gui::Label({4, topOf(row) + 2}, row.label);
    picture.Draw();
  });
  // The puppets hang under the page and go with it, or the next picture would show them too.
  page->DestroyNow();
}

void MakeCamera() {
  const Ref<Object> object = World::Create("Camera");
  object->SetPosition(Vec3(Screen::Size() / 2.f, -10));
  const Ref<Camera> camera = object->Add<Camera>();
  camera->orthographicSize = Screen::Size().y / 2;
  camera->backgroundColor = kPaper;
}

}  // namespace

void DrawSheet(const std::string& rig, const std::string& folder) {
  const std::size_t slash = rig.find('/');
  // A prefix counts as a level only if that level's folder lists something; otherwise the whole
  // name is loaded.
  const bool ofLevel = slash != rig.npos && !Resources::List("levels/" + rig.substr(0, slash)).empty();
  if (ofLevel) Resources::SetLevel(rig.substr(0, slash));
  const std::shared_ptr<const Rig> loaded = Rig::Load(ofLevel ? rig.substr(slash + 1) : rig);
  const std::vector<Row> rows = RowsOf(*loaded);

  std::filesystem::create_directories(folder);
  MakeCamera();
  Picture picture;
  for (std::size_t first = 0; first < rows.size(); first += kRowsPerPage) {
    // The last page takes what is left: 10 rows make pages of 4, 4 and 2.
    DrawPage(loaded, std::span(rows).subspan(first, std::min<std::size_t>(kRowsPerPage, rows.size() - first)), picture);
    const std::string file = fmt::format("{}/{}-{:02}.png", folder, Split(rig, '/').back(), first / kRowsPerPage + 1);
    picture.SavePng(file);
    fmt::print("{}\n", file);
  }
}
