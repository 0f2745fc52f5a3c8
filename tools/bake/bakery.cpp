/*
 * Bakes a folder of sources into an output folder and redoes just what a change has reached. A
 * manifest keeps, for each source, the version of its recipe, the hashes of the files it read and
 * the files it made; BakeFolder skips a source whose record still holds and runs the others side
 * by side. The manifest is written before the baking without the stale sources and after it with
 * those that succeeded, and then files that no record claims are removed. A source that fails adds
 * an error and does not stop the others.
 */
#include "bakery.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <pugixml.hpp>
#include <set>

#include "drawing/bake_drawing.h"
#include "score/bake_score.h"
#include "score/sound_table.h"

namespace fs = std::filesystem;

namespace {

void Copy(Job& job) { job.Write(job.source, job.Read(job.source)); }

void CheckAndCopyYaml(Job& job) {
  try {
    YAML::Load(job.Read(job.source));
  } catch (const YAML::Exception& error) {
    // yaml-cpp counts lines from 0, and the report counts from 1.
    job.Fail(error.mark.line + 1, error.msg);
  }
  Copy(job);
}

void CheckAndCopyXml(Job& job) {
  const std::string text = job.Read(job.source);
  // The parsed document is thrown away at once: it serves to find mistakes, and what is written is
  // the source's own text with its spacing and comments.
  const pugi::xml_parse_result result = pugi::xml_document().load_buffer(text.data(), text.size());
  if (!result) job.Fail(LineAt(text, result.offset), result.description());
  Copy(job);
}

// Makes no output, yet the source still gets a record and so counts as fresh next time.
void LeaveOut(Job&) {}

struct Recipe {
  std::string_view extension;
  void (*bake)(Job&);
  // Changes with the code behind `bake`.
  std::string_view version = "1";
};

// An extension that is not listed is copied as it is, so files that must stay out of the output
// have to stand here with LeaveOut. The two hashes serve as versions: when one changes, every
// source of that kind is stale.
constexpr Recipe kRecipes[] = {
    {".svg", BakeDrawing, DRAWING_CODE_HASH},
    {".score", BakeScore, SCORE_CODE_HASH},
    {".yaml", CheckAndCopyYaml},
    {".xml", CheckAndCopyXml},
    {".orc", LeaveOut},
    {".md", LeaveOut},
    {".cpp", LeaveOut},
    {".h", LeaveOut},
};

Recipe RecipeFor(const fs::path& source) {
  // Has to come before the search by extension, which would take a table such as sounds.xml for
  // plain XML and just copy it.
  if (IsSoundTable(source.string())) return {.bake = BakeSoundTable, .version = SCORE_CODE_HASH};
  const auto* recipe = std::ranges::find(kRecipes, source.extension().string(), &Recipe::extension);
  return recipe == std::end(kRecipes) ? Recipe{.bake = Copy} : *recipe;
}

// How one source was last baked.
struct Record {
  // Inputs map each file read to the hash of its content at that time; outputs are paths below the
  // output folder.
  std::string version;
  std::map<std::string, std::size_t> inputs;
  std::vector<std::string> outputs;
};
using Manifest = std::map<std::string, Record>;

// A missing manifest gives an empty one, so everything is baked. Reading stops at the first entry
// that does not parse.
Manifest ReadManifest(const std::string& file) {
  Manifest manifest;
  std::ifstream stream(file);
  std::string source, kind, path;
  while (stream >> kind >> std::quoted(path)) {
    // Also sets the source to which the "reads" and "makes" lines that follow belong. The version
    // is read as one word, so it must not be empty or hold a space.
    if (kind == "source") stream >> manifest[source = path].version;
    if (kind == "reads") stream >> manifest[source].inputs[path];
    if (kind == "makes") manifest[source].outputs.push_back(path);
  }
  return manifest;
}

void WriteManifest(const std::string& file, const Manifest& manifest) {
  // Written under another name and then moved into place, so a run that breaks off here leaves the
  // earlier manifest whole.
  const std::string draft = file + ".new";
  std::ofstream stream;
  // Set before the file is opened, so a failure to open, write or close throws before the rename
  // below can put a broken draft in place.
  stream.exceptions(std::ios::failbit | std::ios::badbit);
  stream.open(draft);
  for (const auto& [source, record] : manifest) {
    stream << "source " << std::quoted(source) << ' ' << record.version << '\n';
    for (const auto& [path, hash] : record.inputs) stream << "  reads " << std::quoted(path) << ' ' << hash << '\n';
    for (const std::string& path : record.outputs) stream << "  makes " << std::quoted(path) << '\n';
  }
  stream.close();
  fs::rename(draft, file);
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const bool hidden = entry.path().filename().string().starts_with('.');
    if (entry.is_regular_file() && !hidden) files.push_back(entry.path().lexically_relative(folder).string());
  }
  // The file system lists files in no certain order; sorting makes runs alike.
  std::ranges::sort(files);
  return files;
}

// Goes by content and not by file times, and looks at all the files that the source drew on, not
// just the source itself. Outputs need only exist; their content is not compared.
bool IsFresh(const std::string& source, const Record& record, const SourceFolders& sources, const fs::path& output) {
  const auto unchanged = [&](const auto& input) { return HashOf(sources.Read(input.first)) == input.second; };
  const auto present = [&](const std::string& path) { return fs::exists(output / path); };
  // The version is compared first, so a changed recipe settles the matter before any file is read.
  return record.version == RecipeFor(source).version && std::ranges::all_of(record.inputs, unchanged) &&
         std::ranges::all_of(record.outputs, present);
}

void RemoveLeftovers(const fs::path& output, const Manifest& manifest) {
  std::set<std::string> wanted;
  for (const auto& [source, record] : manifest) wanted.insert(record.outputs.begin(), record.outputs.end());
  for (const std::string& file : FilesBelow(output)) {
    if (wanted.contains(file)) continue;
    fs::remove(output / file);
    // Climbs from the removed file and takes away each folder that is now empty: after
    // hints/sheet.0.page goes hints. The path is relative and ends empty, so the output folder
    // itself stays.
    for (fs::path folder = fs::path(file).parent_path(); !folder.empty() && fs::is_empty(output / folder);
         folder = folder.parent_path()) {
      fs::remove(output / folder);
    }
  }
}

}  // namespace

BakeReport BakeFolder(const SourceFolders& sources, const std::string& outputFolder) {
  // Lies beside the output folder, as "baked.manifest" does by "baked". Inside it, the manifest
  // would be removed as a leftover.
  const std::string manifestFile = outputFolder + ".manifest";
  const Manifest previous = ReadManifest(manifestFile);
  Manifest manifest;
  std::vector<std::string> stale;
  // Sources are listed from the first folder alone; the others can still be read by a recipe.
  for (const std::string& source : FilesBelow(sources.folders.front())) {
    const auto known = previous.find(source);
    if (known != previous.end() && IsFresh(source, known->second, sources, outputFolder)) {
      manifest.insert(*known);
    } else {
      stale.push_back(source);
    }
  }
  fs::create_directories(outputFolder);
  // Should the bake be interrupted, nothing half written may pass for fresh.
  WriteManifest(manifestFile, manifest);

  BakeReport report;
  std::mutex mutex;
  // The jobs share the manifest and the report, so both are changed under the lock. The baking
  // itself runs outside it, or the jobs would wait for one another.
  ParallelFor(stale.size(), [&](std::size_t index) {
    Job job(sources, stale[index], outputFolder);
    const Recipe recipe = RecipeFor(job.source);
    try {
      recipe.bake(job);
      const std::scoped_lock lock(mutex);
      // Reached only when the recipe did not throw. A failed source thus has no record: it is
      // tried again next time, and what it made earlier is removed below as a leftover.
      manifest[job.source] = {std::string(recipe.version), job.Inputs(), job.Outputs()};
      ++report.baked;
    } catch (const std::exception& error) {
      // A BakeError's text is passed on as it is, while other exceptions do not know the source
      // and get its name put in front.
      const bool located = dynamic_cast<const BakeError*>(&error) != nullptr;
      const std::scoped_lock lock(mutex);
      report.errors.push_back(located ? error.what() : fmt::format("{}: {}", job.source, error.what()));
    }
  });

  WriteManifest(manifestFile, manifest);
  RemoveLeftovers(outputFolder, manifest);
  // Sources that draw on one broken file fail alike, and the file needs mending once.
  std::ranges::sort(report.errors);
  // unique drops equal neighbours only, which is why the errors are sorted first: a, b, a becomes
  // a, a, b and then a, b. Sorting also hides the order in which the jobs happened to end.
  report.errors.erase(std::ranges::unique(report.errors).begin(), report.errors.end());
  return report;
}
