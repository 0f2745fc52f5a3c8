#pragma once

#include <vector>

#include "drawing/raster.h"
#include "engine/assets/drawing.h"
#include "job.h"

// An SVG turned to paper, before it is packed: the groups have no sprites yet.
struct PaperDrawing {
  Drawing drawing;
  std::vector<Raster> pictures;  // of each group
  float scale = 1;               // texels to the SVG pixel
};

PaperDrawing MakeDrawing(Job& job);
// Writes "<stem>.drawing" and its pages.
void BakeDrawing(Job& job);
