#pragma once

#include <span>
#include <vector>

#include "drawing/raster.h"

// Pictures packed into textures, without what is empty.
struct PackedPages {
  struct Tile {
    Box area;  // in its picture
    int page = 0;
    Box onPage;
    bool opaque = false;
  };

  std::vector<Raster> pages;
  std::vector<std::vector<Tile>> tiles;  // of each picture
};

PackedPages PackPages(std::span<const Raster> pictures);
