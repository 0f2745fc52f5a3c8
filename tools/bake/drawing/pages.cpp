#include "drawing/pages.h"

#include <stb_rect_pack.h>

namespace {

constexpr int kLargestPage = 4096;
// Up to this size a picture is one tile: it may well be turned, and the seams of turned tiles can sparkle.
constexpr int kLargestWhole = 384;
constexpr int kBlockSize = 256;
constexpr int kCellSize = 32;
// Around each block the page holds what lies around it in its picture, so that filtering leaves no seam.
constexpr int kBorder = 2;

// A part of a picture that is packed in one piece.
struct Block {
  std::size_t picture = 0;
  Box area;
  bool whole = false;
};

// Filtering reaches one texel further than the paint.
Box VisiblePart(const Raster& picture, Box area) {
  const Box ink = picture.Ink(area.Grown(1));
  return ink.IsEmpty() ? ink : ink.Grown(1).Within(area);
}

std::vector<Box> Grid(Box area, int size) {
  std::vector<Box> cells;
  for (int y = area.top; y < area.bottom; y += size) {
    for (int x = area.left; x < area.right; x += size) cells.push_back(Box{x, y, x + size, y + size}.Within(area));
  }
  return cells;
}

std::vector<Block> BlocksOf(std::span<const Raster> pictures) {
  std::vector<Block> blocks;
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    const Raster& picture = pictures[index];
    const Box visible = VisiblePart(picture, picture.box.Grown(1));
    if (visible.IsEmpty()) continue;
    if (std::max(visible.Width(), visible.Height()) <= kLargestWhole) {
      blocks.push_back({.picture = index, .area = visible, .whole = true});
      continue;
    }
    for (const Box square : Grid(visible, kBlockSize)) {
      if (const Box area = VisiblePart(picture, square); !area.IsEmpty()) blocks.push_back({index, area});
    }
  }
  return blocks;
}

// Joins each tile to an earlier one of its kind that it continues.
template <class Continues>
void Merge(std::vector<PackedPages::Tile>& tiles, Continues continues) {
  std::vector<PackedPages::Tile> merged;
  for (const PackedPages::Tile& tile : tiles) {
    const auto earlier = std::ranges::find_if(
        merged, [&](const auto& other) { return other.opaque == tile.opaque && continues(other.area, tile.area); });
    if (earlier == merged.end()) {
      merged.push_back(tile);
    } else {
      earlier->area = earlier->area.With(tile.area);
    }
  }
  tiles = std::move(merged);
}

std::vector<PackedPages::Tile> TilesOf(const Raster& picture, const Block& block) {
  if (block.whole) return {{.area = block.area}};
  std::vector<PackedPages::Tile> tiles;
  for (const Box cell : Grid(block.area, kCellSize)) {
    if (!VisiblePart(picture, cell).IsEmpty())
      tiles.push_back({.area = cell, .opaque = picture.IsOpaque(cell.Grown(1))});
  }
  Merge(tiles, [](Box a, Box b) { return a.top == b.top && a.right == b.left; });
  Merge(tiles, [](Box a, Box b) { return a.left == b.left && a.right == b.right && a.bottom == b.top; });
  for (PackedPages::Tile& tile : tiles) tile.area = VisiblePart(picture, tile.area);
  return tiles;
}

// Places as many as fit on a page that is about square, and gives the part of it that they take.
Box FillPage(std::vector<stbrp_rect>& places) {
  double area = 0;
  int widest = 0;
  for (const stbrp_rect& place : places) {
    area += place.w * place.h;
    widest = std::max(widest, place.w);
  }
  constexpr int kPitch = kBlockSize + 2 * kBorder;
  const int columns = static_cast<int>(std::ceil(std::sqrt(area) * 1.15 / kPitch));
  const int width = std::clamp(columns * kPitch, widest, kLargestPage);

  std::vector<stbrp_node> nodes(width);
  stbrp_context packer;
  stbrp_init_target(&packer, width, kLargestPage, nodes.data(), width);
  stbrp_pack_rects(&packer, places.data(), static_cast<int>(places.size()));
  Box used{0, 0, 1, 1};
  for (const stbrp_rect& place : places) {
    if (place.was_packed) used = used.With({place.x, place.y, place.x + place.w, place.y + place.h});
  }
  return used;
}

}  // namespace

PackedPages PackPages(std::span<const Raster> pictures) {
  const std::vector<Block> blocks = BlocksOf(pictures);
  std::vector<stbrp_rect> places;
  for (const Block& block : blocks) {
    const Box bordered = block.area.Grown(kBorder);
    places.push_back({.id = static_cast<int>(places.size()), .w = bordered.Width(), .h = bordered.Height()});
  }

  PackedPages packed;
  packed.tiles.resize(pictures.size());
  while (!places.empty()) {
    Raster& page = packed.pages.emplace_back(FillPage(places));
    for (const stbrp_rect& place : places) {
      if (!place.was_packed) continue;
      const Block& block = blocks[place.id];
      Raster piece = pictures[block.picture].Cropped(block.area.Grown(kBorder));
      const int shiftX = place.x - piece.box.left, shiftY = place.y - piece.box.top;
      piece.box = piece.box.Moved(shiftX, shiftY);
      page.Paint(piece);
      for (PackedPages::Tile tile : TilesOf(pictures[block.picture], block)) {
        tile.page = static_cast<int>(packed.pages.size()) - 1;
        tile.onPage = tile.area.Moved(shiftX, shiftY);
        packed.tiles[block.picture].push_back(tile);
      }
    }
    std::erase_if(places, [](const stbrp_rect& place) { return place.was_packed; });
  }
  return packed;
}
