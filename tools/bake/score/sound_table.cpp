/*
 * Checks a sound table and rewrites it in its long form. BakeSoundTable parses the source, then
 * TableWriter copies it into a second document, Write and WriteChild calling each other down the
 * tree. kNestings says which element may stand in which, kAttributes which attributes it takes and
 * in what form. The first mistake ends the job with its line, so nothing is written until the
 * whole table has passed.
 */
#include "score/sound_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <regex>
#include <sstream>

#include "job.h"

namespace {

struct Nesting {
  std::string_view owner;
  // A C string, since pugixml takes null-terminated names.
  const char* list;
  std::string_view entry;
};

constexpr Nesting kNestings[] = {
    {"Sound_Hierarchy", "Subrooms_List", "Subroom"},
    {"Sound_Hierarchy", "Manuals_List", "Manual"},
    {"Subroom", "Enviroment_List", "Enviroment"},
    {"Subroom", "Object_List", "Object"},
    {"Object", "Animations_List", "Animation"},
    {"Animation", "Clips_List", "Clip"},
    {"Manual", "Clips_List", "Clip"},
};

enum class Form { Text, File, Number, Pair, Switch };
using Attributes = std::map<std::string_view, Form>;

// The root and each entry of kNestings need a row here, since at() throws for a missing key. A row
// that lists "name" also makes the name required.
const std::map<std::string_view, Attributes> kAttributes = {
    {"Sound_Hierarchy", {}},
    {"Subroom", {{"name", Form::Text}, {"music", Form::File}, {"music_volume", Form::Number}}},
    {"Enviroment", {{"file", Form::File}, {"volume", Form::Number}, {"pitch", Form::Number}}},
    {"Object", {{"name", Form::Text}}},
    {"Animation", {{"name", Form::Text}}},
    {"Manual", {{"name", Form::Text}}},
    {"Clip",
     {{"file", Form::File},
      {"volume", Form::Pair},
      {"pitch", Form::Pair},
      {"distance", Form::Pair},
      {"delay", Form::Number},
      {"seek", Form::Number},
      {"length", Form::Number},
      {"loop", Form::Switch},
      {"start_on_anim_loop", Form::Switch},
      {"stop_on_anim_stop", Form::Switch},
      {"spatialBlend", Form::Number},
      {"probability", Form::Number},
      {"helper", Form::Text},
      {"reverb", Form::Switch}}},
};

class TableWriter {
 public:
  TableWriter(const Job& job, std::string_view text) : job_(job), text_(text) {}

  void Write(pugi::xml_node from, pugi::xml_node parent) const {
    const std::string_view kind = from.name();
    pugi::xml_node to = parent.append_child(from.name());
    const bool holdsClips = kind == "Animation" || kind == "Manual";
    pugi::xml_node ownClip;
    // An entry with no clips inside is its own clip, and has a file of its own name unless it names another.
    if (holdsClips && !from.first_child()) {
      ownClip = to.append_child("Clips_List").append_child("Clip");
      if (!from.attribute("file")) Set(from, ownClip, "file", from.attribute("name").value());
    }
    for (const pugi::xml_attribute attribute : from.attributes()) {
      // Only the name stays on the entry. A Manual with name "bell" and volume "0.5" becomes a
      // Manual "bell" that holds one Clip with file "bell.wav" and volume "0.5 0.5".
      const bool ofClip = ownClip && std::string_view(attribute.name()) != "name";
      Set(from, ofClip ? ownClip : to, attribute.name(), attribute.value());
    }
    if (kAttributes.at(kind).contains("name") && !from.attribute("name")) Fail(from, "expected a name");
    for (const pugi::xml_node child : from.children()) WriteChild(child, to);
  }

 private:
  void WriteChild(pugi::xml_node child, pugi::xml_node owner) const {
    const std::string_view name = child.name();
    const auto* nesting = std::ranges::find_if(kNestings, [&](const Nesting& known) {
      return known.owner == owner.name() && (name == known.entry || name == known.list);
    });
    if (nesting == std::end(kNestings)) Fail(child, fmt::format("a {} cannot hold '{}'", owner.name(), name));
    // A written list is only unwrapped: its entries are checked against the same owner, so bare
    // entries and those of several lists end up in one list. An empty list leaves nothing behind.
    if (name == nesting->list) {
      for (const pugi::xml_node entry : child.children()) WriteChild(entry, owner);
      return;
    }
    const pugi::xml_node list =
        owner.child(nesting->list) ? owner.child(nesting->list) : owner.append_child(nesting->list);
    // Names are unique within one list of the output. Clips and Enviroments may repeat, since Set
    // refuses them a name and so none is found here.
    if (const char* own = child.attribute("name").value(); list.find_child_by_attribute("name", own)) {
      Fail(child, fmt::format("'{}' stands twice", own));
    }
    Write(child, list);
  }

  // `source` gives the line of a mistake, because a node made by append_child has no place in the
  // text. `value` is a copy, completed before it is checked.
  void Set(pugi::xml_node source, pugi::xml_node node, const char* name, std::string value) const {
    const Attributes& known = kAttributes.at(node.name());
    if (!known.contains(name)) Fail(source, fmt::format("a {} has no attribute '{}'", node.name(), name));
    const Form form = known.at(name);
    if (form == Form::File && value != "path" && !value.ends_with(".wav")) value += ".wav";
    if (form == Form::Pair && value.find(' ') == value.npos) value = fmt::format("{0} {0}", value);

    // The whole value must match, without sign, exponent or trailing point: "0.5" and ".5" pass,
    // "-1" and "5." do not. Exactly one space parts a pair.
    static const std::regex kNumber(R"(\d*\.?\d+)"), kPair(R"(\d*\.?\d+ \d*\.?\d+)"), kSwitch("true|false|1|0");
    if (form == Form::Number && !std::regex_match(value, kNumber))
      Fail(source, fmt::format("{}: expected a number", name));
    if (form == Form::Pair && !std::regex_match(value, kPair))
      Fail(source, fmt::format("{}: expected one number or two", name));
    if (form == Form::Switch && !std::regex_match(value, kSwitch))
      Fail(source, fmt::format("{}: expected true or false", name));
    node.append_attribute(name) = value.c_str();
  }

  [[noreturn]] void Fail(pugi::xml_node node, std::string_view reason) const {
    job_.Fail(LineAt(text_, node.offset_debug()), reason);
  }

  const Job& job_;
  std::string_view text_;
};

}  // namespace

bool IsSoundTable(std::string_view source) { return source.ends_with("/sounds.xml") || source == "sounds/common.xml"; }

void BakeSoundTable(Job& job) {
  const std::string text = job.Read(job.source);
  pugi::xml_document written, whole;
  // load_buffer parses a copy of its own, so `text` stays as it was read and the offsets of nodes
  // and errors still lead to the right lines.
  if (const pugi::xml_parse_result result = written.load_buffer(text.data(), text.size()); !result) {
    job.Fail(LineAt(text, result.offset), result.description());
  }
  if (!written.child("Sound_Hierarchy")) job.Fail(1, "expected the element Sound_Hierarchy");
  TableWriter(job, text).Write(written.child("Sound_Hierarchy"), whole);
  std::ostringstream stream;
  whole.save(stream, "  ");
  job.Write(job.source, stream.str());
}
