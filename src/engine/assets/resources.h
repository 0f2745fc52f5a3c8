#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataNode;

// The baked data, addressed by path without regard to case. What belongs to one level lies in that level's folder:
//   "Bubbles/<level>/_Dreams"  is  levels/<level>/bubbles/_Dreams, and "Sounds/<level>.xml" is
//   levels/<level>/sounds.xml; any other path is looked for in the loaded level's folder first, then at the top.
// Paths are looked up in an index of the files that exist, so none can reach outside the data.
namespace Resources {

// Adds a folder of baked data; its files win over those of earlier ones.
void Mount(const std::string& folder);
void SetLevel(std::string_view level);

// The path from the top of the data of the file that `path` means now: the key for any cache.
std::optional<std::string> Resolve(std::string_view path);
// Where that file is on disk. This and the two below throw a DataError when there is no such resource.
std::string FileOf(std::string_view path);
std::string Read(std::string_view path);
// Parsed once; good for the whole run, but for a file of a level's own folder, which is good until another level is
// set.
const DataNode& Yaml(std::string_view path);

// The names of the files and folders directly in a folder, sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace Resources

// Something shared that is loaded by path. A class with `static std::shared_ptr<const T> Load(std::string_view path)`,
// which throws for a bad path, can be a described member: data and checkpoints then hold its path.
class Asset {
 public:
  std::string path;
};
