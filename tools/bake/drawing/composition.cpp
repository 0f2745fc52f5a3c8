/*
 * Flattens an SVG into one document of three parts: styles, definitions and the painted tree. Copy
 * walks the source and hands each use element to Expand, which finds the target through Resolve
 * and calls Copy on it in turn. What paint refers to goes through Define, which copies it once
 * into the definitions under a new id, so that references into several files become local. Open
 * keeps the files it has read and gathers their styles. Once the tree stands, Content prints
 * excerpts of it that can be drawn by themselves.
 */
#include "drawing/composition.h"

#include <fmt/format.h>

#include <filesystem>
#include <sstream>

#include "drawing/raster.h"

namespace {

constexpr const char* kPalette = "shared/palette.svg";
constexpr int kDeepestUse = 16;
constexpr std::string_view kInherited =
    "color fill fill-opacity fill-rule stroke stroke-width stroke-opacity stroke-linecap stroke-linejoin "
    "stroke-dasharray stroke-miterlimit paint-order data-shadow";

bool IsPainted(pugi::xml_node node) { return IsShape(node) || Is(node, "g") || Is(node, "use"); }
bool IsLink(std::string_view attribute) { return attribute == "href" || attribute == "xlink:href"; }

std::string LinkOf(pugi::xml_node element) {
  return element.attribute("href").as_string(element.attribute("xlink:href").value());
}

void Set(pugi::xml_node element, const char* name, const std::string& value) {
  element.remove_attribute(name);
  element.append_attribute(name) = value.c_str();
}

// Of the groups in one with `data-swap`.
pugi::xml_node ChosenAlternative(pugi::xml_node swap, std::string_view wanted) {
  // Of the children named in `wanted` the first is chosen. With none named, the first child that
  // has an id stands, unless data-swap is "none": of the groups open and shut, open is shown, but
  // data-with="shut" on the use shows shut.
  const auto isWanted = [&](pugi::xml_node child) { return IsAmong(child.attribute("id").value(), wanted); };
  if (const pugi::xml_node chosen = swap.find_child(isWanted)) return chosen;
  if (swap.attribute("data-swap").value() == std::string_view("none")) return {};
  return swap.find_child([](pugi::xml_node child) { return !child.attribute("id").empty(); });
}

bool IsLeftOut(pugi::xml_node element, pugi::xml_node use) {
  const std::string_view id = element.attribute("id").value(), wanted = use.attribute("data-with").value();
  // data-with is asked first and so overrides everything below: a hidden part named there is
  // shown, and so are two alternatives if it names both.
  if (id.empty() || IsAmong(id, wanted)) return false;
  if (element.parent().attribute("data-swap") && element != ChosenAlternative(element.parent(), wanted)) return true;
  return element.attribute("data-hidden") || IsAmong(id, use.attribute("data-without").value());
}

// Measuring alone is too generous with what is turned or clipped.
std::optional<Rect> TightBounds(const std::string& content) {
  constexpr float kSketchSize = 400;
  const std::optional<Rect> around = MeasureSvg(content);
  if (!around) return std::nullopt;
  // The sketch has 400 texels along its longer side, so 200 by 50 pixels are drawn at scale 2 and
  // the bounds come out to about half a pixel.
  const float scale = kSketchSize / std::max(around->Size().x, around->Size().y);
  const Raster sketch = RenderSvg(content, Box::Covering(*around, scale), scale);
  const Box ink = sketch.Ink(sketch.box);
  return ink.IsEmpty() ? around : ink.InPixels(scale);
}

}  // namespace

Composition::Composition(Job& job)
    : job_(job),
      styles_(document_.append_child("defs")),
      definitions_(document_.append_child("defs")),
      root_(document_.append_child("g")) {
  source_ = Open(job.source);
  if (!source_) job.Fail(1, "there is no such file");
  CopyAttributes(*source_, source_->Root(), root_);
  origins_[root_] = source_->Root();
  for (const pugi::xml_node child : source_->Root().children()) {
    if (IsPainted(child)) Copy(child, root_, {.file = source_});
  }
}

// Only copies made directly from the source have an origin. For a shape that a use brought in, the
// climb ends at that use, the outermost one if several are nested.
void Composition::Fail(pugi::xml_node element, std::string_view reason) const {
  while (!origins_.contains(element)) element = element.parent();
  source_->Fail(origins_.at(element), reason);
}

const SvgFile* Composition::Open(const std::string& path) {
  if (files_.contains(path)) return files_[path].get();
  std::optional<std::string> text = job_.Find(path);
  if (!text) return nullptr;
  // The file is entered in files_ before its styles are read, since a reference in them can lead
  // back here; two files whose styles refer to each other would otherwise open one another without
  // end.
  const SvgFile* file = (files_[path] = std::make_unique<SvgFile>(job_, path, *std::move(text))).get();
  for (const pugi::xpath_node& style : file->Root().select_nodes("//style")) {
    styles_.append_child("style").text() =
        WithReferencesDefined(*file, style.node(), style.node().text().get()).c_str();
  }
  return file;
}

// "b.svg#c" gives the path b.svg and the id c; a reference without '#' means the whole file. Asked
// from props/a.svg, the path is tried as props/b.svg and then as b.svg.
Composition::Target Composition::Resolve(const SvgFile& file, pugi::xml_node asker, const std::string& reference) {
  const std::size_t hash = reference.find('#');
  const std::string path = reference.substr(0, hash);
  const SvgFile* holder = &file;
  if (!path.empty()) {
    holder = Open((std::filesystem::path(file.path).parent_path() / path).lexically_normal().string());
    if (!holder) holder = Open(path);
    if (!holder)
      file.Fail(asker, fmt::format("there is no '{}', beside this file or from the top of the assets", path));
  }
  if (hash == reference.npos) return {holder, holder->Root()};

  const std::string id = reference.substr(hash + 1);
  if (const pugi::xml_node element = holder->Find(id)) return {holder, element};
  // Only a reference without a path falls back on the palette, and only after the asking file,
  // whose own ids therefore come first.
  const SvgFile* palette = path.empty() ? Open(kPalette) : nullptr;
  if (!palette || !palette->Find(id)) file.Fail(asker, fmt::format("nothing has the id '{}' in {}", id, holder->path));
  return {palette, palette->Find(id)};
}

std::string Composition::Define(const SvgFile& file, pugi::xml_node asker, const std::string& reference) {
  const Target target = Resolve(file, asker, reference);
  // The id is registered before the copying, so a definition that refers to itself finds its id
  // and the recursion ends. `entry` stays valid though Copy may add more definitions, because
  // insertion into a std::map keeps its iterators.
  const auto [entry, isNew] = definedIds_.emplace(target.element, fmt::format("defined-{}", definedIds_.size()));
  if (isNew) {
    const pugi::xml_node holder = definitions_.append_child("g");
    Copy(target.element, holder, {.file = target.file, .depth = 1});
    Set(holder.first_child(), "id", entry->second);
  }
  return entry->second;
}

std::string Composition::WithReferencesDefined(const SvgFile& file, pugi::xml_node asker, std::string value) {
  constexpr std::string_view kOpening = "url(";
  for (std::size_t at = value.find(kOpening); at != value.npos; at = value.find(kOpening, at)) {
    at += kOpening.size();
    const std::size_t length = value.find(')', at) - at;
    std::string reference = value.substr(at, length);
    std::erase_if(reference, [](char c) { return c == '\'' || c == '"'; });
    // url('b.svg#c') becomes url(#defined-0) if it is the first definition. The search goes on
    // from the new text, which holds no further opening.
    value.replace(at, length, "#" + Define(file, asker, reference));
  }
  return value;
}

void Composition::CopyAttributes(const SvgFile& file, pugi::xml_node from, pugi::xml_node to) {
  for (const pugi::xml_attribute attribute : from.attributes()) {
    const std::string_view name = attribute.name();
    if (IsLink(name)) {
      // The link of a use element is left to Expand, which puts the target in its place.
      if (!Is(from, "use")) Set(to, "href", "#" + Define(file, from, attribute.value()));
    } else if (name != "id" && name != "xmlns" && name.find(':') == name.npos) {
      Set(to, attribute.name(), WithReferencesDefined(file, from, attribute.value()));
    }
  }
}

void Composition::Copy(pugi::xml_node element, pugi::xml_node parent, Copying copying) {
  if (element.type() != pugi::node_element || IsGeometryLayer(element)) return;
  const bool isGroup = IsAmong(element.name(), "g use symbol svg");
  const pugi::xml_node copy = parent.append_child(isGroup ? "g" : element.name());
  CopyAttributes(*copying.file, element, copy);

  const pugi::xml_attribute id = element.attribute("id");
  if (copying.depth == 0) {
    origins_[copy] = element;
    if (isGroup && id) Set(copy, "id", id.value());
  } else if (Is(element, "g") && id) {
    // What is a sprite of its own in its drawing is still a layer of paper here.
    Set(copy, "data-layer", "");
  }

  if (Is(element, "use")) return Expand(element, copy, copying);
  for (const pugi::xml_node child : element.children()) {
    // A group loses the children that are not painted, such as a title, but a gradient keeps its
    // stops.
    if (isGroup && !IsPainted(child)) continue;
    // What to leave out is read from the innermost use; outside any use nothing is, so hidden
    // groups of the source are copied too.
    if (!copying.use || !IsLeftOut(child, copying.use)) Copy(child, copy, copying);
  }
}

void Composition::Expand(pugi::xml_node use, pugi::xml_node group, Copying copying) {
  if (copying.depth >= kDeepestUse) copying.file->Fail(use, "this <use> shows itself");
  const Target target = Resolve(*copying.file, use, LinkOf(use));
  if (!IsPainted(target.element) && !IsAmong(target.element.name(), "symbol svg")) {
    copying.file->Fail(use, fmt::format("a <{}> cannot be shown", target.element.name()));
  }
  // A clip path takes shapes only, so there the shape stands in for the group.
  const bool clips = Is(group.parent(), "clipPath");
  const pugi::xml_node shown = group.append_child("g");
  if (target.file != copying.file) Inherit(target, use, shown);
  Copy(target.element, shown, {.file = target.file, .use = use, .depth = copying.depth + 1});
  // Copy marks a target group with an id as a layer of its own. Without the mark it can join the
  // paper around it, while groups with ids inside it stay layers.
  shown.first_child().remove_attribute("data-layer");

  const bool fits = use.attribute("width") && use.attribute("height");
  // Fitting has to measure `shown` after it is filled and before it gets its transform.
  const std::string placing =
      fits ? Fitting(use, shown)
           : fmt::format("translate({} {})", use.attribute("x").as_float(), use.attribute("y").as_float());
  Set(shown, "transform", placing);
  if (clips) {
    const pugi::xml_node shape = group.parent().append_copy(shown.first_child());
    // The two groups around the shape go, so their transforms are put before its own, outermost
    // first.
    Set(shape, "transform",
        fmt::format("{} {} {}", use.attribute("transform").value(), placing, shape.attribute("transform").value()));
    group.parent().remove_child(group);
  }
}

// What comes from another file looks as it does there, unless the <use> itself says otherwise.
void Composition::Inherit(Target target, pugi::xml_node use, pugi::xml_node group) {
  // Climbs from the nearest ancestor outward, so the first value found for an attribute stands.
  for (pugi::xml_node above = target.element.parent(); above; above = above.parent()) {
    for (const pugi::xml_attribute attribute : above.attributes()) {
      const char* name = attribute.name();
      if (!IsAmong(name, kInherited) || use.attribute(name) || group.attribute(name)) continue;
      Set(group, name, WithReferencesDefined(*target.file, above, attribute.value()));
    }
  }
}

// Centers the ink in the rectangle of the use and scales it evenly until it touches the tighter
// sides. Ink of 200 by 100 about (100, 50), shown at (10, 20) with 50 by 50, gives translate(35
// 45) scale(0.25) translate(-100 -50).
std::string Composition::Fitting(pugi::xml_node use, pugi::xml_node shown) const {
  const std::optional<Rect> ink = TightBounds(Content({&shown, 1}, shown.parent()));
  if (!ink) return "";
  const Vec2 size(use.attribute("width").as_float(), use.attribute("height").as_float());
  const Vec2 center = Vec2(use.attribute("x").as_float(), use.attribute("y").as_float()) + size / 2.f;
  const Vec2 ratio = size / ink->Size();
  return fmt::format("translate({} {}) scale({}) translate({} {})", center.x, center.y, std::min(ratio.x, ratio.y),
                     -ink->Center().x, -ink->Center().y);
}

std::string Composition::Content(std::span<const pugi::xml_node> elements, pugi::xml_node below) const {
  pugi::xml_document excerpt;
  // Both entries end the climb of copyOfGroup: at `below`, whose own transform and ancestors then
  // stay out, or at the document. Each group is copied once, so elements of one group share the
  // copy and what they inherit from it.
  std::map<pugi::xml_node, pugi::xml_node> copies{{below, excerpt}, {document_, excerpt}};
  const auto copyOfGroup = [&](const auto& self, pugi::xml_node group) -> pugi::xml_node {
    if (copies.contains(group)) return copies[group];
    pugi::xml_node copy = self(self, group.parent()).append_child("g");
    for (const pugi::xml_attribute attribute : group.attributes()) copy.append_copy(attribute);
    return copies[group] = copy;
  };
  for (const pugi::xml_node element : elements) copyOfGroup(copyOfGroup, element.parent()).append_copy(element);

  std::ostringstream text;
  styles_.print(text, "", pugi::format_raw);
  excerpt.print(text, "", pugi::format_raw);
  // Definitions are printed only when something, a style included, refers to them.
  if (text.view().find("url(") != std::string_view::npos) definitions_.print(text, "", pugi::format_raw);
  return std::move(text).str();
}
