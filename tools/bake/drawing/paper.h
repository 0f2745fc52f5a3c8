#pragma once

#include "drawing/raster.h"

// What makes flat shapes look cut from paper. `scale` is texels to the SVG pixel. The noise belongs to the place in
// the drawing, so what is drawn to meet still meets.

// Lets every edge wander, except along the sides of `frame` (SVG pixels), where a wall must not come away.
Raster Wandered(const Raster& shapes, float scale, Rect frame);
// The soft shadow, down and to the right; `size` 1 is the usual one.
Raster ShadowOf(const Raster& paper, float scale, float size);
// Patches of damp wherever `shapes` has paint.
Raster DampIn(Raster shapes, float scale);
