/*
 * Turns a Drawing into one flat run of bytes and back, and packs pixel data with zstd. Encode
 * appends fields through Writer, and Decode takes them off the front through Reader in the same
 * order. Nothing in the bytes tells one field from the next, so a change to one side needs the
 * same change in the other. Texture pages are listed once ahead of the groups, and a tile refers
 * to its page by its position in that list.
 */
#include "engine/assets/drawing_file.h"

#include <zstd.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr int kCompressionLevel = 2;

using Pages = std::vector<std::shared_ptr<const TexturePage>>;

[[noreturn]] void ThrowDamaged() { throw std::runtime_error("the baked file is damaged"); }

struct Writer {
  std::string bytes;

  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Put(const T& value) {
    // The value goes out as it lies in memory, so byte order, padding and the member layout of its
    // type are part of the format.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutCount(std::size_t count) { Put(static_cast<std::uint32_t>(count)); }
  void Put(const std::string& text) {
    PutCount(text.size());
    bytes += text;
  }
  void Put(const NameMap<std::string>& attributes) {
    PutCount(attributes.size());
    for (const auto& [name, value] : attributes) PutAll(name, value);
  }
  // The comma fold runs from left to right, so the values land in the order of the arguments.
  // TakeAll relies on the same order.
  void PutAll(const auto&... values) { (Put(values), ...); }
};

struct Reader {
  std::string_view bytes;

  std::string_view TakeBytes(std::size_t count) {
    if (count > bytes.size()) ThrowDamaged();
    // The rest is worked out first, then exchange stores it and hands back the old view, which is
    // cut to the count. With "abcdef" and 2 it returns "ab" and leaves "cdef". The result points
    // into the caller's buffer.
    return std::exchange(bytes, bytes.substr(count)).substr(0, count);
  }
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Take(T& value) {
    // Copied rather than cast, because a value can start at any offset and need not be aligned for
    // its type.
    std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
  }
  std::size_t TakeCount() {
    std::uint32_t count = 0;
    Take(count);
    // An element of a list takes at least one byte, so a list longer than what is left must be
    // damaged. Stopping here keeps a wild number from sizing a vector.
    if (count > bytes.size()) ThrowDamaged();
    return count;
  }
  void Take(std::string& text) { text = TakeBytes(TakeCount()); }
  void Take(NameMap<std::string>& attributes) {
    // The name is taken as the inner argument, before the outer Take fills its value, which
    // matches the order in which Put wrote them.
    for (std::size_t left = TakeCount(); left > 0; --left) Take(attributes.FindOrAdd(TakeBytes(TakeCount())));
  }
  void TakeAll(auto&... values) { (Take(values), ...); }
};

// A group without a sprite gives an empty span, so Encode writes a tile count of 0, which
// TakeSprite turns back into null.
std::span<const Sprite::Tile> TilesOf(const Drawing::Group& group) {
  return group.sprite ? group.sprite->tiles : std::span<const Sprite::Tile>();
}

Pages PagesOf(const Drawing& drawing) {
  Pages pages;
  for (const Drawing::Group& group : drawing.groups) {
    for (const Sprite::Tile& tile : TilesOf(group)) {
      // Pages are compared by pointer and kept in the order of first use: tiles on A, B, A give
      // the list A, B and the positions 0, 1, 0.
      if (std::ranges::find(pages, tile.page) == pages.end()) pages.push_back(tile.page);
    }
  }
  return pages;
}

std::shared_ptr<Sprite> TakeSprite(Reader& reader, const Pages& pages) {
  std::vector<Sprite::Tile> tiles(reader.TakeCount());
  if (tiles.empty()) return nullptr;
  const auto sprite = std::make_shared<Sprite>();
  for (Sprite::Tile& tile : tiles) {
    const std::size_t page = reader.TakeCount();
    if (page >= pages.size()) ThrowDamaged();
    tile.page = pages[page];
    reader.TakeAll(tile.area, tile.uv, tile.opaque);
  }
  // The bounds are not stored but rebuilt as the union of the tile areas. They start from a real
  // tile, so that nothing else gets into the union.
  Rect& bounds = sprite->bounds = tiles.front().area;
  for (const Sprite::Tile& tile : tiles) {
    bounds = {glm::min(bounds.min, tile.area.min), glm::max(bounds.max, tile.area.max)};
  }
  sprite->tiles = std::move(tiles);
  return sprite;
}

}  // namespace

std::string DrawingFile::Encode(const Drawing& drawing) {
  Writer writer;
  writer.PutAll(drawing.path, drawing.frame);

  const Pages pages = PagesOf(drawing);
  writer.PutCount(pages.size());
  for (const auto& page : pages) writer.PutAll(page->file, page->width, page->height);

  writer.PutCount(drawing.groups.size());
  for (const Drawing::Group& group : drawing.groups) {
    writer.PutAll(group.id, group.parent, group.pivot, group.bounds, group.paintOrder, group.attributes);
    writer.PutCount(TilesOf(group).size());
    for (const Sprite::Tile& tile : TilesOf(group)) {
      // The search succeeds for each tile, since PagesOf has gone through the same tiles.
      writer.PutCount(std::ranges::find(pages, tile.page) - pages.begin());
      writer.PutAll(tile.area, tile.uv, tile.opaque);
    }
  }

  writer.PutCount(drawing.shapes.size());
  for (const Drawing::Shape& shape : drawing.shapes) {
    writer.PutAll(shape.id, shape.kind, shape.center, shape.attributes);
    writer.PutCount(shape.points.size());
    for (const Vec2 point : shape.points) writer.Put(point);
  }
  return writer.bytes;
}

Drawing DrawingFile::Decode(std::string_view bytes, const SharePage& share) {
  Reader reader{bytes};
  Drawing drawing;
  reader.TakeAll(drawing.path, drawing.frame);

  Pages pages(reader.TakeCount());
  for (auto& shared : pages) {
    TexturePage page;
    reader.TakeAll(page.file, page.width, page.height);
    // The tiles will hold what the caller returns here, which lets it hand out one page object to
    // several drawings.
    shared = share(page);
  }

  drawing.groups.resize(reader.TakeCount());
  for (Drawing::Group& group : drawing.groups) {
    reader.TakeAll(group.id, group.parent, group.pivot, group.bounds, group.paintOrder, group.attributes);
    if (const std::shared_ptr<Sprite> sprite = TakeSprite(reader, pages)) {
      sprite->name = group.id;
      // Name and path are derived, not stored: group "b" of drawing "rooms/a" becomes "rooms/a/b".
      sprite->path = drawing.path + "/" + group.id;
      group.sprite = sprite;
    }
  }

  drawing.shapes.resize(reader.TakeCount());
  for (Drawing::Shape& shape : drawing.shapes) {
    reader.TakeAll(shape.id, shape.kind, shape.center, shape.attributes);
    shape.points.resize(reader.TakeCount());
    for (Vec2& point : shape.points) reader.Take(point);
  }
  return drawing;
}

std::string DrawingFile::EncodePixels(std::span<const std::byte> pixels) {
  // Room for the worst case, cut to the real size once that is known.
  std::string bytes(ZSTD_compressBound(pixels.size()), '\0');
  const std::size_t size = ZSTD_compress(bytes.data(), bytes.size(), pixels.data(), pixels.size(), kCompressionLevel);
  if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> DrawingFile::DecodePixels(std::string_view bytes, std::size_t size) {
  std::vector<std::uint8_t> pixels(size);
  // An error code of zstd is a huge size_t, so this one comparison catches failures as well as
  // content that is too short. Longer content does not fit the buffer and fails too.
  if (ZSTD_decompress(pixels.data(), size, bytes.data(), bytes.size()) != size) ThrowDamaged();
  return pixels;
}
