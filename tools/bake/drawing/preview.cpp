/*
 * Composes the texels of a finished drawing into one opaque PNG to look at. WritePreview takes
 * either the flattened picture, cropped to the frame, or the top groups laid out by Pieces, and
 * paints a layer of SVG marks over it. Geometry and Pieces write those marks as text, which is
 * rendered once at scale 1, so their coordinates must already be in texels.
 */
#include "drawing/preview.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <numeric>

#include "drawing/svg_geometry.h"

namespace {

const Texel kBackdrop{86, 92, 108, 255};
constexpr int kGap = 30;
constexpr int kSheetWidth = 1800;

// Undoes ToWorld and goes on to texels, turning y down again: at scale 2, world (1.5, -2) becomes
// (300, 400).
Vec2 InTexels(Vec2 world, float scale) { return Vec2(world.x, -world.y) * kPixelsPerUnit * scale; }

// CDATA lets an id hold < or & without breaking the markup.
std::string Label(Vec2 at, std::string_view text, std::string_view color) {
  return fmt::format(R"(<text x="{}" y="{}" font-family="sans-serif" font-size="16" text-anchor="middle" fill="{}" )"
                     R"(stroke="#000" stroke-width="3" paint-order="stroke"><![CDATA[{}]]></text>)",
                     at.x, at.y, color, text);
}

// Under a parent with `swap`, just the first child shows, or none for "none". The first child is
// taken to stand directly behind its parent: with parent 4 and children 5 and 8, 5 shows and 8 is
// hidden.
bool StartsHidden(const std::vector<Drawing::Group>& groups, int index) {
  const int parent = groups[index].parent;
  const std::string* swap = parent < 0 ? nullptr : groups[parent].attributes.Find("swap");
  return groups[index].attributes.Contains("hidden") || (swap && (*swap == "none" || index != parent + 1));
}

// The picture of a group and all within it, or of all groups when `outer` is -1. Hidden ones within are left out.
Raster Flatten(const PaperDrawing& made, int outer) {
  const std::vector<Drawing::Group>& groups = made.drawing.groups;
  std::vector<int> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](int index) { return groups[index].paintOrder; });
  Raster flat;
  for (const int index : order) {
    // Climbs until it meets `outer`, a hidden group or the root. `outer` itself is not tested, so
    // a piece that starts hidden still gets its own picture.
    int above = index;
    while (above != outer && above >= 0 && !StartsHidden(groups, above)) above = groups[above].parent;
    if (above == outer) flat.Paint(made.pictures[index]);
  }
  return flat;
}

std::string Geometry(const PaperDrawing& made) {
  std::string marks;
  for (const Drawing::Shape& shape : made.drawing.shapes) {
    const bool isLine = shape.kind == Drawing::Shape::Kind::Line;
    marks += fmt::format(R"(<{} fill="none" stroke="#6f6" stroke-width="2" points=")", isLine ? "polyline" : "polygon");
    for (const Vec2 point : shape.points) {
      const Vec2 at = InTexels(point, made.scale);
      marks += fmt::format("{} {} ", at.x, at.y);
    }
    marks += R"("/>)" + Label(InTexels(shape.center, made.scale) - Vec2(0, 10), shape.id, "#6f6");
  }
  for (const Drawing::Group& group : made.drawing.groups) {
    if (!group.attributes.Contains("pin")) continue;
    const Vec2 at = InTexels(group.pivot, made.scale);
    marks += fmt::format(R"(<circle cx="{}" cy="{}" r="3" fill="#f3c" stroke="#fff"/>)", at.x, at.y);
  }
  return marks;
}

Raster Pieces(const PaperDrawing& made, std::string& marks) {
  Raster sheet;
  int x = 0, y = 0;
  for (int index = 0; index < std::ssize(made.drawing.groups); ++index) {
    const Drawing::Group& group = made.drawing.groups[index];
    if (group.parent >= 0) continue;
    Raster piece = Flatten(made, index);
    // Reserves 9 texels a letter so that labels keep apart: an id of 20 letters takes 180 even
    // over a piece 50 wide.
    const int width = std::max(piece.box.Width(), static_cast<int>(group.id.size()) * 9);
    // Without x > 0, a piece wider than the sheet would start a new row even when it is first in
    // its own.
    if (x > 0 && x + width > kSheetWidth) {
      x = 0;
      y = sheet.box.bottom + kGap;
    }
    // Only the box moves, as texels are indexed relative to it. With x 100, width 180 and a piece
    // 50 wide, its left side lands at 165.
    piece.box = piece.box.Moved(x + (width - piece.box.Width()) / 2 - piece.box.left, y - piece.box.top);
    sheet.Paint(piece);
    marks += Label(Vec2(x + width / 2, y), group.id, "#fff");
    x += width + kGap;
  }
  return sheet.Cropped(sheet.box.Grown(2 * kGap));
}

}  // namespace

void WritePreview(const PaperDrawing& made, PreviewKind kind, const std::string& pngFile) {
  std::string marks = kind == PreviewKind::WithGeometry ? Geometry(made) : "";
  const Rect frame = made.drawing.frame;
  // World y points up, so the frame's max.y gives the upper edge. The corners are texels already,
  // hence the scale of 1.
  const Box view = Box::Covering(
      {InTexels({frame.min.x, frame.max.y}, made.scale), InTexels({frame.max.x, frame.min.y}, made.scale)}, 1);
  Raster picture = kind == PreviewKind::Pieces ? Pieces(made, marks) : Flatten(made, -1).Cropped(view);
  // Must come after Pieces, which fills `marks`. Using the picture's own box keeps the marks in
  // register with it.
  picture.Paint(RenderSvg(marks, picture.box, 1));
  // An opaque backdrop makes every alpha 255, so premultiplied and plain colour are the same by
  // the time the PNG is written.
  for (Texel& texel : picture.texels) texel = Over(texel, kBackdrop);
  if (!stbi_write_png(pngFile.c_str(), picture.box.Width(), picture.box.Height(), 4, picture.texels.data(), 0)) {
    throw std::runtime_error(fmt::format("cannot write '{}'", pngFile));
  }
}
