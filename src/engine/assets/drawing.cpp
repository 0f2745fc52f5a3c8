/*
 * Finds baked drawings by resource path, decodes them on demand and looks up the sprites, groups
 * and shapes in them. Sprite::Find splits its path into drawing and label and goes through
 * FindDrawing, as Drawing::Load does, so both get the same shared object while it is in use. The
 * Find functions give null for what is absent, and the Load functions turn that into a DataError.
 * A file that is there but cannot be decoded throws from either.
 */
#include "engine/assets/drawing.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/assets/data_node.h"
#include "engine/assets/drawing_file.h"
#include "engine/base/text.h"

namespace {

// Whatever is in use is shared; the rest is let go, and its textures with it.
template <class T, class Make>
std::shared_ptr<const T> Shared(const std::string& file, Make make) {
  // Weak pointers leave the ownership to the callers: once the last of them lets go, lock() gives
  // null and the next request makes the object anew. Each instantiation has its own table, so
  // drawings and pages do not mix.
  static std::unordered_map<std::string, std::weak_ptr<const T>> inUse;
  std::shared_ptr<const T> shared = inUse[file].lock();
  if (!shared) inUse[file] = shared = std::make_shared<const T>(make());
  return shared;
}

std::shared_ptr<const TexturePage> SharePage(const TexturePage& page) {
  // Handed to the decoder, so that drawings which name the same page file hold one page object
  // between them.
  return Shared<TexturePage>(page.file, [&] { return page; });
}

// The game cannot go on without the file, but the player can be told which one to bake again.
template <class Decode>
auto DecodeFile(const std::string& file, Decode decode) {
  const std::string bytes = Resources::Read(file);
  try {
    return decode(bytes);
  } catch (const std::runtime_error& failure) {
    // Puts the file in front of the decoder's message. What leaves here is a plain
    // std::runtime_error, even if something derived from it was caught.
    throw std::runtime_error(fmt::format("{}: {}", Resources::FileOf(file), failure.what()));
  }
}

std::optional<std::string> FileOf(std::string_view path) {
  return Resources::Resolve(std::string(path) + DrawingFile::kExtension);
}

std::shared_ptr<const Drawing> FindDrawing(std::string_view path) {
  const std::optional<std::string> file = FileOf(path);
  if (!file) return nullptr;
  return Shared<Drawing>(*file, [&] {
    return DecodeFile(*file, [](std::string_view bytes) { return DrawingFile::Decode(bytes, SharePage); });
  });
}

template <class T>
const T* FindById(const std::vector<T>& things, std::string_view id) {
  // The first of equal ids wins. The pointer leads into the vector, so it holds as long as the
  // drawing does.
  const auto found = std::ranges::find(things, id, &T::id);
  return found == things.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::uint8_t> TexturePage::ReadPixels() const {
  // Four bytes per pixel, multiplied as std::size_t because the cast comes first: 4096 by 4096
  // gives 67108864.
  const std::size_t size = static_cast<std::size_t>(width) * height * 4;
  return DecodeFile(file, [=](std::string_view bytes) { return DrawingFile::DecodePixels(bytes, size); });
}

std::shared_ptr<const Sprite> Sprite::Find(std::string_view path) {
  // "rooms/cellar/door" means the label "door" in the drawing "rooms/cellar". A path without a
  // slash names no drawing and gives null.
  const std::size_t slash = path.rfind('/');
  const std::shared_ptr<const Drawing> drawing = slash == path.npos ? nullptr : FindDrawing(path.substr(0, slash));
  if (!drawing) return nullptr;
  const std::string_view label = path.substr(slash + 1);
  // An exact id goes before one that differs in case, which the loop below looks for. Either way
  // the result is null if the group paints nothing itself.
  if (const Drawing::Group* group = drawing->FindGroup(label)) return group->sprite;
  for (const Drawing::Group& group : drawing->groups) {
    if (EqualsIgnoringCase(group.id, label)) return group.sprite;
  }
  return nullptr;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
  if (std::shared_ptr<const Sprite> sprite = Find(path)) return sprite;
  throw DataError(fmt::format("there is no sprite '{}'", path));
}

std::vector<std::shared_ptr<const Sprite>> Sprite::LoadAll(std::string_view folder) {
  std::vector<std::shared_ptr<const Sprite>> sprites;
  if (folder.ends_with('/')) folder.remove_suffix(1);
  if (const std::shared_ptr<const Drawing> drawing = FindDrawing(folder)) {
    for (const Drawing::Group& group : drawing->groups) {
      // Groups that paint nothing themselves are left out, so the result holds no null.
      if (group.sprite) sprites.push_back(group.sprite);
    }
  }
  std::ranges::sort(sprites, {}, &Sprite::name);
  return sprites;
}

std::shared_ptr<const Drawing> Drawing::Load(std::string_view path) {
  if (std::shared_ptr<const Drawing> drawing = FindDrawing(path)) return drawing;
  throw DataError(fmt::format("there is no drawing '{}'", path));
}

bool Drawing::Exists(std::string_view path) { return FileOf(path).has_value(); }

const Drawing::Group* Drawing::FindGroup(std::string_view id) const { return FindById(groups, id); }

const Drawing::Shape* Drawing::FindShape(std::string_view id) const { return FindById(shapes, id); }
