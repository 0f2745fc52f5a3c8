/*
 * Turns one SVG job into cut-paper pictures and writes them as a packed drawing. PaperCutter lets
 * Composition flatten the SVG, gathers the shapes into layers in paint order, renders and finishes
 * the layers in parallel, then stacks each group's layers into one picture and measures the
 * groups. BakeDrawing packs those pictures into pages, writes the pages, and then writes the
 * drawing whose sprites refer to them. The index of a group is the common key: groups, their
 * elements, pictures and packed tiles all keep the same order.
 */
#include "drawing/bake_drawing.h"

#include <fmt/format.h>

#include "drawing/composition.h"
#include "drawing/pages.h"
#include "drawing/paper.h"
#include "drawing/svg_geometry.h"
#include "engine/assets/drawing_file.h"

namespace {

// A screen of 1080 lines shows 70 of them to the unit.
constexpr float kTexelsPerPixel = 0.75f;
constexpr int kLargestPicture = 16384;
constexpr float kFilterSpread = 0.25f;

enum class Finish { Cut, Flat, Plain, Damp };

// Shapes that are cut out together.
struct Layer {
  // The innermost element that started a layer; a run of shapes with the same owner is cut as one.
  pugi::xml_node owner;
  Finish finish = Finish::Cut;
  float shadow = 1;
  int group = -1;
  std::vector<pugi::xml_node> elements;
};

std::optional<Finish> FinishOf(pugi::xml_node element) {
  if (HasClass(element, "cut")) return Finish::Cut;
  if (HasClass(element, "flat")) return Finish::Flat;
  if (HasClass(element, "plain")) return Finish::Plain;
  if (HasClass(element, "damp")) return Finish::Damp;
  return std::nullopt;
}

bool StartsLayer(pugi::xml_node element) {
  return FinishOf(element) || element.attribute("id") || element.attribute("data-layer") ||
         element.attribute("data-shadow");
}

NameMap<std::string> DataAttributesOf(pugi::xml_node element) {
  constexpr std::string_view kPrefix = "data-";
  NameMap<std::string> attributes;
  for (const pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (name.starts_with(kPrefix)) attributes.Set(name.substr(kPrefix.size()), attribute.value());
  }
  return attributes;
}

void ReadGeometry(const SvgFile& file, pugi::xml_node layer, std::vector<Drawing::Shape>& shapes) {
  for (const pugi::xml_node element : layer.children()) {
    if (Is(element, "g")) {
      ReadGeometry(file, element, shapes);
    } else if (element.attribute("id")) {
      try {
        shapes.push_back(ShapeOf(element));
      } catch (const std::invalid_argument& error) {
        file.Fail(element, error.what());
      }
      shapes.back().id = element.attribute("id").value();
      shapes.back().attributes = DataAttributesOf(element);
    }
  }
}

class PaperCutter {
 public:
  explicit PaperCutter(Job& job) : composition_(job) {
    const SvgFile& file = composition_.Source();
    if (!file.Root().attribute("viewBox")) file.Fail(file.Root(), "<svg> needs a viewBox");
    const std::vector<float> view = ParseNumbers(file.Root().attribute("viewBox").value());
    // A viewBox holds a corner and a size, the frame two corners: "10 20 300 200" becomes (10, 20)
    // to (310, 220).
    frame_ = {{view[0], view[1]}, {view[0] + view[2], view[1] + view[3]}};
    made_.drawing.frame = ToWorld(frame_);
    made_.scale = kTexelsPerPixel * file.Root().attribute("data-resolution").as_float(1);
    ReadGeometry(file, file.Find("geometry"), made_.drawing.shapes);
  }

  // Works once, on an expiring cutter, because it moves the result out. All layers must be
  // gathered before they are rendered, and rendered before they are stacked.
  PaperDrawing Cut() && {
    Gather(composition_.Root(), {});
    std::vector<Box> inks(layers_.size());
    std::vector<Raster> sheets(layers_.size());
    // Each call writes only the sheet and the ink of its own index, so the layers need no lock.
    ParallelFor(layers_.size(), [&](std::size_t index) { sheets[index] = CutLayer(layers_[index], inks[index]); });
    Stack(sheets);
    Measure(inks);
    return std::move(made_);
  }

 private:
  // `layer` is passed by value, so what an element sets reaches its descendants but not its
  // siblings.
  void Gather(pugi::xml_node element, Layer layer) {
    if (StartsLayer(element)) layer.owner = element;
    layer.finish = FinishOf(element).value_or(layer.finish);
    layer.shadow = element.attribute("data-shadow").as_float(layer.shadow);
    if (const pugi::xml_attribute id = element.attribute("id")) {
      made_.drawing.groups.push_back(
          {.id = id.value(), .parent = layer.group, .attributes = DataAttributesOf(element)});
      groupElements_.push_back(element);
      layer.group = static_cast<int>(groupElements_.size()) - 1;
      // Holds for a group that has no layers of its own; Stack replaces it for the others.
      made_.drawing.groups.back().paintOrder = static_cast<int>(layers_.size());
    }
    if (Is(element, "g")) {
      for (const pugi::xml_node child : element.children()) Gather(child, layer);
      return;
    }
    if (layer.group < 0) composition_.Fail(element, "what is painted must lie in a group with an id");
    // Only the last layer can be continued, which keeps the paint order. If a group holds a, b and
    // c and b alone has the class flat, a and c share an owner but become separate layers, before
    // and after b.
    if (layers_.empty() || layers_.back().owner != layer.owner) layers_.push_back(layer);
    layers_.back().elements.push_back(element);
  }

  Raster Render(const Layer& layer) const {
    const std::string content = composition_.Content(layer.elements);
    std::optional<Rect> ink = MeasureSvg(content);
    if (!ink) return {};
    if (content.find("filter=") != content.npos) {
      // Room for what a filter paints beyond the shapes: ink of 100 by 40 pixels gets 25 more on
      // the left and right, and 10 above and below.
      const Vec2 spread = ink->Size() * kFilterSpread;
      ink = {ink->min - spread, ink->max + spread};
    }
    const Box area = Box::Covering(*ink, made_.scale).Grown(2);
    if (std::max(area.Width(), area.Height()) > kLargestPicture) throw std::runtime_error("this is too large to bake");
    const Raster shapes = RenderSvg(content, area, made_.scale);
    return shapes.Cropped(shapes.Ink(area));
  }

  // `ink` is taken before the edges wander and the shadow is added, so the bounds that Measure
  // derives from it follow the drawn shapes. The handler covers the whole body: an error in
  // rendering is reported at the layer's first element.
  Raster CutLayer(const Layer& layer, Box& ink) const try {
    Raster shapes = Render(layer);
    ink = shapes.box;
    if (ink.IsEmpty() || layer.finish == Finish::Plain) return shapes;
    if (layer.finish == Finish::Damp) return DampIn(std::move(shapes), made_.scale);
    Raster paper = Wandered(shapes, made_.scale, frame_);
    if (layer.finish == Finish::Flat || layer.shadow == 0) return paper;
    Raster shaded = ShadowOf(paper, made_.scale, layer.shadow);
    shaded.Paint(paper);
    return shaded;
  } catch (const std::runtime_error& error) {
    composition_.Fail(layer.elements.front(), error.what());
  }

  // A group's own layers make one picture, which stands where the first of them does.
  void Stack(std::vector<Raster>& sheets) {
    made_.pictures.resize(groupElements_.size());
    for (std::size_t index = 0; index < layers_.size(); ++index) {
      const int group = layers_[index].group;
      Raster sheet = std::move(sheets[index]);
      // An empty box means that nothing is painted for this group yet, so a first layer without
      // ink gives way to the next. With layers 0 and 2 in one group and 1 in another, the picture
      // of 0 and 2 gets paint order 0, and layer 1 comes after both.
      if (made_.pictures[group].box.IsEmpty()) {
        made_.drawing.groups[group].paintOrder = static_cast<int>(index);
        made_.pictures[group] = std::move(sheet);
      } else {
        made_.pictures[group].Paint(sheet);
      }
    }
  }

  void Measure(const std::vector<Box>& inks) {
    std::vector<Drawing::Group>& groups = made_.drawing.groups;
    std::vector<Box> extents(groups.size());
    for (std::size_t index = 0; index < layers_.size(); ++index) {
      // Ink counts for the group and for all its ancestors, so a parent's bounds enclose its
      // children.
      for (int group = layers_[index].group; group >= 0; group = groups[group].parent) {
        extents[group] = extents[group].With(inks[index]);
      }
    }
    for (std::size_t index = 0; index < groups.size(); ++index) {
      Drawing::Group& group = groups[index];
      const Affine placement = PlacementOf(groupElements_[index]);
      const Vec2 origin = ToWorld(placement.origin);
      group.bounds = extents[index].IsEmpty() ? Rect{origin, origin} : ToWorld(extents[index].InPixels(made_.scale));
      group.pivot = group.bounds.Center();
      // From the attribute data-pin, in the group's own coordinates.
      if (const std::string* pin = group.attributes.Find("pin")) {
        const std::vector<float> point = ParseNumbers(*pin);
        group.pivot = ToWorld(placement.Point({point[0], point[1]}));
      }
    }
  }

  Composition composition_;
  Rect frame_;
  PaperDrawing made_;
  std::vector<Layer> layers_;
  std::vector<pugi::xml_node> groupElements_;
};

// The area is stored relative to the pivot. v runs from the tile's bottom to its top: rows 0 to 64
// of a page 256 high give 0.25 first and 0 second. `size` must be read before `page` is moved
// away.
Sprite::Tile TileOf(const PackedPages::Tile& tile, std::shared_ptr<const TexturePage> page, float scale, Vec2 pivot) {
  const Rect area = ToWorld(tile.area.InPixels(scale));
  const Vec2 size(page->width, page->height);
  return {.page = std::move(page),
          .area = {area.min - pivot, area.max - pivot},
          .uv = {Vec2(tile.onPage.left, tile.onPage.bottom) / size, Vec2(tile.onPage.right, tile.onPage.top) / size},
          .opaque = tile.opaque};
}

}  // namespace

PaperDrawing MakeDrawing(Job& job) { return PaperCutter(job).Cut(); }

void BakeDrawing(Job& job) {
  PaperDrawing made = MakeDrawing(job);
  const PackedPages packed = PackPages(made.pictures);

  std::vector<std::shared_ptr<const TexturePage>> pages;
  for (const Raster& page : packed.pages) {
    const std::string file = fmt::format("{}.{}.page", job.Stem(), pages.size());
    job.Write(file, DrawingFile::EncodePixels(std::as_bytes(std::span(page.texels))));
    pages.push_back(std::make_shared<TexturePage>(TexturePage{file, page.box.Width(), page.box.Height()}));
  }

  for (std::size_t index = 0; index < packed.tiles.size(); ++index) {
    if (packed.tiles[index].empty()) continue;
    Drawing::Group& group = made.drawing.groups[index];
    const auto sprite = std::make_shared<Sprite>();
    for (const PackedPages::Tile& tile : packed.tiles[index]) {
      sprite->tiles.push_back(TileOf(tile, pages[tile.page], made.scale, group.pivot));
    }
    group.sprite = sprite;
  }
  made.drawing.path = job.Stem();
  job.Write(job.Stem() + DrawingFile::kExtension, DrawingFile::Encode(made.drawing));
}
