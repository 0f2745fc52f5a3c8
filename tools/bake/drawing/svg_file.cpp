/*
 * Parses an SVG and walks its tree once, so that what the bake does not support stops it with a
 * line number. CheckAttribute runs the parsers of the geometry just to see whether they throw and
 * drops their results. Reasons rise as std::invalid_argument until SvgFile::Check catches them and
 * hands them to Fail with the node. The same walk collects the ids that Find looks up later.
 */
#include "drawing/svg_file.h"

#include <fmt/format.h>

#include <cctype>
#include <set>

#include "drawing/raster.h"
#include "drawing/svg_geometry.h"

namespace {

constexpr std::string_view kShapes = "path rect circle ellipse line polyline polygon";
constexpr std::string_view kOtherElements =
    "svg g use defs symbol style title desc linearGradient radialGradient stop pattern clipPath mask marker filter";
constexpr std::string_view kLengths = "x y width height cx cy r rx ry x1 y1 x2 y2";

void Require(bool holds, std::string_view otherwise) {
  if (!holds) throw std::invalid_argument(std::string(otherwise));
}

// The renderer passes over a name that it does not know, and the colour around it shows.
bool IsColorName(std::string_view name) {
  // A name that is passed over leaves the group's fill, so the texel comes back as 1, 2, 3. Even
  // "transparent" differs from that, with alpha 0.
  const std::string probe = fmt::format(R"(<g fill="#010203"><rect width="1" height="1" fill="{}"/></g>)", name);
  return RenderSvg(probe, {0, 0, 1, 1}, 1).Get(0, 0) != Texel(1, 2, 3, 255);
}

bool IsPaint(std::string_view text) {
  // Anything with a parenthesis, such as url(#a) or rgb(1,2,3), is let through without a closer
  // look.
  if (text.find('(') != text.npos || IsAmong(text, "none inherit currentColor")) return true;
  // Letters alone may reach the probe, as the name goes into its markup unescaped.
  if (!text.starts_with('#'))
    return std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c); }) && IsColorName(text);
  const std::size_t digits = text.size() - 1;
  return (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
         text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
}

void CheckStyle(std::string_view text) {
  Require(text.find("var(") == text.npos, "var() is not supported: write the value, or inherit it with currentColor");
}

void CheckAttribute(pugi::xml_node element, std::string_view name, std::string_view value) {
  CheckStyle(value);
  if (name == "d") ParsePath(value);
  // Pairs after an M are read as lines, so a list of points passes as a path, and a missing last y
  // throws.
  if (name == "points") ParsePath(fmt::format("M{}", value));
  if (IsAmong(name, "transform patternTransform gradientTransform")) ParseTransform(value);
  if (name == "data-pin") ParseNumbers(value, 2);
  if (name == "viewBox") ParseNumbers(value, 4);
  if (IsAmong(name, "data-shadow data-resolution")) {
    const float factor = ParseNumbers(value, 1)[0];
    // 0 is allowed for data-shadow but not for data-resolution.
    Require(factor <= 4 && (factor > 0 || (factor == 0 && name == "data-shadow")), "expected a factor of up to 4");
  }
  // Limited to shapes and <use>, so a gradient may still have x1="50%". On a shape, "50%" or
  // "10px" throws, because something is left after the number.
  if (IsAmong(name, kLengths) && (IsShape(element) || Is(element, "use"))) {
    const float length = ParseNumbers(value, 1)[0];
    Require(length >= 0 || !IsAmong(name, "width height r rx ry"), "cannot be negative");
  }
  if (IsAmong(name, "fill stroke stop-color color")) {
    Require(IsPaint(value), fmt::format("'{}' is no colour", value));
  }
  Require(name != "filter" || value != "url(#cut)", R"(the baker cuts the paper: write class="cut")");
}

void CheckElement(pugi::xml_node element) {
  const std::string_view name = element.name();
  Require(name != "feDropShadow", R"(<feDropShadow> is not supported: class="cut" casts a shadow)");
  Require(IsShape(element) || IsAmong(name, kOtherElements) || name.starts_with("fe"),
          fmt::format("<{}> is not supported", name));
  // The parent of the outermost element is the document node, which is what root() returns.
  Require(name != "svg" || element.parent() == element.root(), "<svg> cannot be nested");
  std::set<std::string_view> seen;
  for (const pugi::xml_attribute attribute : element.attributes()) {
    try {
      // pugixml keeps repeated attributes, so they have to be found here.
      Require(seen.insert(attribute.name()).second, "stands twice");
      CheckAttribute(element, attribute.name(), attribute.value());
    } catch (const std::invalid_argument& error) {
      // Puts the attribute in front, as in "width: cannot be negative".
      throw std::invalid_argument(fmt::format("{}: {}", attribute.name(), error.what()));
    }
  }
}

}  // namespace

SvgFile::SvgFile(const Job& job, std::string sourcePath, std::string text)
    : path(std::move(sourcePath)), job_(job), text_(std::move(text)) {
  // load_buffer parses a copy of its own, so text_ stays unchanged and the parser's offsets can
  // still be turned into lines, here and in LineOf.
  const pugi::xml_parse_result result = document_.load_buffer(text_.data(), text_.size());
  if (!result) job.Fail(path, LineAt(text_, result.offset), result.description());
  if (!Is(Root(), "svg")) Fail(Root(), "expected <svg>");
  Check(Root());
}

pugi::xml_node SvgFile::Find(const std::string& id) const {
  const auto found = ids_.find(id);
  return found == ids_.end() ? pugi::xml_node() : found->second;
}

void SvgFile::Fail(pugi::xml_node node, std::string_view reason) const { job_.Fail(path, LineOf(node), reason); }

void SvgFile::Check(pugi::xml_node node) {
  try {
    if (node.type() == pugi::node_element) {
      CheckElement(node);
    } else {
      // Text nodes come here too, which is how var() inside a <style> is found.
      CheckStyle(node.value());
    }
  } catch (const std::invalid_argument& error) {
    Fail(node, error.what());
  }
  if (const pugi::xml_attribute id = node.attribute("id")) {
    // emplace keeps the first owner of an id, so the message can name its line.
    const auto [first, isNew] = ids_.emplace(id.value(), node);
    if (!isNew) Fail(node, fmt::format("the id '{}' is taken on line {}", id.value(), LineOf(first->second)));
  }
  for (const pugi::xml_node child : node.children()) Check(child);
}

// Compares whole words: "r" is not found in "rx ry". An empty word is never found, even between
// two spaces.
bool IsAmong(std::string_view word, std::string_view words) {
  while (!words.empty()) {
    // No further space means npos, and min then takes the rest as the last word.
    const std::size_t length = std::min(words.find(' '), words.size());
    if (length > 0 && words.substr(0, length) == word) return true;
    words.remove_prefix(std::min(length + 1, words.size()));
  }
  return false;
}

bool IsShape(pugi::xml_node node) { return IsAmong(node.name(), kShapes); }

bool IsGeometryLayer(pugi::xml_node node) { return node.attribute("id").value() == std::string_view("geometry"); }
