/*
 * Keeps an index from lower-case paths to files on disk and answers every lookup from it. Mount
 * fills the index, and SetLevel chooses the folder that is searched first. PlacesOf turns a
 * request into candidate keys, which Find and List try in order. Yaml also keeps its parsed trees,
 * from which SetLevel drops those of other levels.
 */
#include "engine/assets/resources.h"

#include "engine/assets/data_node.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace Resources {
namespace {

struct File {
  std::string path;
  std::string onDisk;
};

struct Parsed {
  std::string lowerPath;
  DataNode node;
};

std::map<std::string, File> filesByLowerPath;
std::map<std::string, Parsed> parsed;  // by the file on disk
std::string levelFolder;

// A file in the folder of a level that is not the loaded one.
bool IsOfAnotherLevel(const std::string& lowerPath) {
  constexpr std::string_view kLevels = "levels/";
  // The second slash matters: "levels/a.yaml" belongs to no level, while "levels/forest/a.yaml"
  // belongs to "forest".
  return lowerPath.starts_with(kLevels) && lowerPath.find('/', kLevels.size()) != std::string::npos &&
         !lowerPath.starts_with(levelFolder);
}

bool IsFolder(const std::string& lowerPath) {
  // The keys are sorted, so if any key starts with the prefix, the first one not below it does.
  // The slash keeps "levels/for" from matching "levels/forest/".
  const auto next = filesByLowerPath.lower_bound(lowerPath + '/');
  return next != filesByLowerPath.end() && next->first.starts_with(lowerPath + '/');
}

// Where a path may lie, in lower case, the best place first.
std::vector<std::string> PlacesOf(std::string_view path) {
  const std::string lower = ToLower(path);
  const std::size_t kindEnd = lower.find('/');
  if (kindEnd != lower.npos && !lower.starts_with("levels/")) {
    const std::size_t levelEnd = std::min(lower.find_first_of("/.", kindEnd + 1), lower.size());
    const std::string namedLevel = "levels" + lower.substr(kindEnd, levelEnd - kindEnd);
    // "Bubbles/forest/_Dreams" has kindEnd 7 and levelEnd 14, which gives "levels/forest" and then
    // "levels/forest/bubbles/_dreams". This is the only place returned, so a file missing there is
    // not looked for elsewhere.
    if (IsFolder(namedLevel)) return {namedLevel + '/' + lower.substr(0, kindEnd) + lower.substr(levelEnd)};
  }
  return {levelFolder + lower, lower};
}

const File* Find(std::string_view path) {
  for (const std::string& place : PlacesOf(path)) {
    if (const auto found = filesByLowerPath.find(place); found != filesByLowerPath.end()) return &found->second;
  }
  return nullptr;
}

const File& Get(std::string_view path) {
  const File* file = Find(path);
  if (!file) throw DataError(fmt::format("there is no resource '{}'", path));
  return *file;
}

}  // namespace

void Mount(const std::string& folder) {
  for (const std::string& path : Files::ListBelow(folder))
    filesByLowerPath[ToLower(path)] = {path, folder + '/' + path};
}

void SetLevel(std::string_view level) {
  // Set before the erasing below, which compares against it. The closing slash keeps "forest"
  // apart from "forest2".
  levelFolder = fmt::format("levels/{}/", ToLower(level));
  // Kept, each level's own files would add up over the game.
  std::erase_if(parsed, [](const auto& entry) { return IsOfAnotherLevel(entry.second.lowerPath); });
}

std::optional<std::string> Resolve(std::string_view path) {
  const File* file = Find(path);
  return file ? std::optional(file->path) : std::nullopt;
}

std::string FileOf(std::string_view path) { return Get(path).onDisk; }

std::string Read(std::string_view path) {
  std::optional<std::string> content = Files::Read(FileOf(path));
  if (!content) throw DataError(fmt::format("the resource '{}' cannot be read", path));
  return std::move(*content);
}

const DataNode& Yaml(std::string_view path) {
  const File& file = Get(path);
  // Keyed by the file on disk, so different spellings share one tree, and a path that means
  // another file after SetLevel or Mount does not get the old one. Adding to a std::map leaves
  // references to its other entries valid.
  const auto known = parsed.find(file.onDisk);
  if (known != parsed.end()) return known->second.node;
  Parsed made{ToLower(file.path), DataNode::Parse(Read(path), file.path)};
  return parsed.emplace(file.onDisk, std::move(made)).first->second.node;
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> names;
  for (const std::string& place : PlacesOf(folder)) {
    const std::string prefix = place + '/';
    for (auto file = filesByLowerPath.lower_bound(prefix);
         file != filesByLowerPath.end() && file->first.starts_with(prefix); ++file) {
      // The length of the lower-case prefix is applied to the path as spelled, so ToLower must
      // keep lengths.
      const std::string below = file->second.path.substr(prefix.size());
      std::string name = below.substr(0, below.find('/'));
      // Files of one subfolder follow each other in the index, so comparing with the last name is
      // enough: "b/x" and "b/y" give "b" once.
      if (names.empty() || names.back() != name) names.push_back(std::move(name));
    }
    // The first place that has anything wins; the folders are not merged.
    if (!names.empty()) break;
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace Resources
