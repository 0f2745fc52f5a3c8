#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/base/math.h"
#include "engine/base/name_map.h"

// One texture of packed pictures.
struct TexturePage {
  std::string file;  // a resource path
  int width = 0, height = 0;

  // RGBA with premultiplied alpha, top row first.
  std::vector<std::uint8_t> ReadPixels() const;
};

// The picture of one labelled group of an SVG. Its path is the drawing's, "/" and the label.
struct Sprite : Asset {
  // A rectangle of the picture. Large pictures are cut into several, so that nothing empty is drawn and nothing
  // opaque is blended.
  struct Tile {
    std::shared_ptr<const TexturePage> page;
    Rect area;  // world units from the pivot
    Rect uv;    // `uv.min` is the texture coordinate at `area.min`
    bool opaque = false;
  };

  std::string name;
  std::vector<Tile> tiles;
  Rect bounds;

  // Find gives null where Load throws.
  static std::shared_ptr<const Sprite> Find(std::string_view path);
  static std::shared_ptr<const Sprite> Load(std::string_view path);
  // Every sprite of the drawing at `folder`, sorted by name; none when there is no such drawing.
  static std::vector<std::shared_ptr<const Sprite>> LoadAll(std::string_view folder);
};

// A baked SVG: a room, a puppet, or a sheet of icons. In world units (100 SVG pixels) from the SVG's origin, y up.
struct Drawing : Asset {
  // A group with an id. It holds what is painted in it outside the labelled groups nested in it.
  struct Group {
    std::string id;
    int parent = -1;                       // index into `groups`
    Vec2 pivot{};                          // `data-pin="x y"`, else the middle of what is painted
    Rect bounds;                           // of what it and the groups in it paint, without shadows
    std::shared_ptr<const Sprite> sprite;  // null when it paints nothing itself
    int paintOrder = 0;                    // of its own sprite among the drawing's: later is in front
    NameMap<std::string> attributes;       // its `data-*` attributes, without the prefix
  };

  // Something with an id in the layer "geometry", which is not painted.
  struct Shape {
    enum class Kind { Circle, Box, Polygon, Line };

    std::string id;
    Kind kind = Kind::Polygon;
    Polygon points;  // the outline; for a line, its points in order
    Vec2 center{};
    NameMap<std::string> attributes;
  };

  Rect frame;                 // the viewBox; it cuts nothing off
  std::vector<Group> groups;  // in document order
  std::vector<Shape> shapes;

  // `path` has no extension.
  static std::shared_ptr<const Drawing> Load(std::string_view path);
  static bool Exists(std::string_view path);
  const Group* FindGroup(std::string_view id) const;
  const Shape* FindShape(std::string_view id) const;
};
