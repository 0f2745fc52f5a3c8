/*
 * Turns the command line into a picture of one drawing or into the bake of a whole folder. Preview
 * sets up a Job for a single file, while Bake passes the folders to BakeFolder and prints the
 * errors that it reports. The exit code is 0 for success, 1 for errors and 2 for arguments that
 * fit no usage.
 */
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bakery.h"
#include "drawing/bake_drawing.h"
#include "drawing/preview.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUsage = R"(usage:
  bake SOURCES OUTPUT [LIBRARY]    bakes a folder; what SOURCES refers to and lacks is looked for in LIBRARY
  bake --preview FILE.svg OUT.png  shows a drawing with its geometry and its pins
  bake --picture FILE.svg OUT.png  shows it without them
  bake --pieces FILE.svg OUT.png   shows its outermost groups side by side
)";

const std::map<std::string, PreviewKind> kPreviews = {
    {"--preview", PreviewKind::WithGeometry}, {"--picture", PreviewKind::Picture}, {"--pieces", PreviewKind::Pieces}};

// The "assets" folder that holds the file, or else the one here.
fs::path AssetsAround(const fs::path& file) {
  // Climbs from the file towards the root, so the innermost "assets" wins. At the root no relative
  // path is left and the loop ends.
  for (fs::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
    if (folder.filename() == "assets") return folder;
  }
  return "assets";
}

void Preview(PreviewKind kind, const std::string& svg, const std::string& png) {
  const fs::path file = fs::absolute(svg);
  const SourceFolders sources{{AssetsAround(file).string()}};
  // The source is an absolute path, and joining that to a folder yields the path itself. So the
  // file is found even when it lies outside the assets folder.
  Job job(sources, file.string(), "");
  WritePreview(MakeDrawing(job), kind, png);
}

int Bake(const std::vector<std::string>& arguments) {
  SourceFolders sources{{arguments[0]}};
  if (arguments.size() > 2) sources.folders.push_back(arguments[2]);
  const BakeReport report = BakeFolder(sources, arguments[1]);
  for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
  return report.errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && kPreviews.contains(arguments[0])) {
    Preview(kPreviews.at(arguments[0]), arguments[1], arguments[2]);
    return 0;
  }
  // A first argument with a dash is not taken for a folder, so a mistyped option ends at the usage
  // text.
  if ((arguments.size() == 2 || arguments.size() == 3) && !arguments[0].starts_with('-')) {
    // Baking empties the output of all it did not make, so it must not be somebody's own folder.
    const std::string& output = arguments[1];
    if (fs::exists(output) && !fs::is_empty(output) && !fs::exists(output + ".manifest")) {
      throw std::runtime_error(fmt::format("{} is neither empty nor the result of a bake", output));
    }
    return Bake(arguments);
  }
  fmt::print(stderr, "{}", kUsage);
  return 2;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
