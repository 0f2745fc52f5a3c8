/*
 * Does the arithmetic of boxes and rasters and turns SVG text into texels with librsvg and cairo.
 * Boxes share one plane of texels, so cropping, painting and rendering line up by coordinates and
 * not by places in an array. MeasureSvg and RenderSvg both wrap their content through Open, and
 * errors of the library leave as exceptions through ThrowIfSet.
 */
#include "drawing/raster.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

namespace {

using SvgHandle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// Takes ownership of `error`; the message is copied first because it is freed along with it.
void ThrowIfSet(GError* error) {
  if (!error) return;
  const std::string reason = error->message;
  g_error_free(error);
  throw std::runtime_error(reason);
}

// The renderer makes a buffer as large as the view for everything translucent, so the view is kept to what is needed.
SvgHandle Open(const std::string& content, Box view, float scale) {
  // The scale acts before the shift, so `view` is in texels: at scale 2 with view.left 80, a point
  // at x 50 lands at 20. MeasureSvg asks for the group by its id.
  const std::string text = fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"><g id="all-content" transform="translate({} {}) scale({})">{}</g></svg>)svg",
      view.Width(), view.Height(), -view.left, -view.top, scale, content);
  GError* error = nullptr;
  SvgHandle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
                   g_object_unref);
  ThrowIfSet(error);
  return handle;
}

}  // namespace

// Rounds outwards so that texels touched in part are kept: 10.2 to 20.1 at scale 1 becomes 10 to
// 21, and -0.5 goes down to -1.
Box Box::Covering(Rect pixels, float scale) {
  const glm::ivec2 from(glm::floor(pixels.min * scale)), to(glm::ceil(pixels.max * scale));
  return {from.x, from.y, to.x, to.y};
}

// Boxes that do not meet give the default box, never one of negative size.
Box Box::Within(Box other) const {
  const Box both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                 std::min(bottom, other.bottom)};
  return both.IsEmpty() ? Box() : both;
}

// An empty box adds nothing; otherwise a default one would pull the union to the origin.
Box Box::With(Box other) const {
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Box Raster::Ink(Box area) const {
  // Indexing is unchecked, so the area must first be cut to the box.
  area = area.Within(box);
  Box ink;
  for (int y = area.top; y < area.bottom; ++y) {
    int left = area.left, right = area.right;
    while (left < right && texels[IndexOf(left, y)].a == 0) ++left;
    while (left < right && texels[IndexOf(right - 1, y)].a == 0) --right;
    if (left < right) ink = ink.With({left, y, right, y + 1});
  }
  return ink;
}

// Whatever lies outside the box counts as transparent and gives false; an empty area gives true.
bool Raster::IsOpaque(Box area) const {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (Get(x, y).a != 255) return false;
    }
  }
  return true;
}

// `area` may reach beyond the box, and that part stays transparent.
Raster Raster::Cropped(Box area) const {
  Raster cropped(area);
  const Box shared = area.Within(box);
  for (int y = shared.top; y < shared.bottom; ++y) {
    std::copy_n(&texels[IndexOf(shared.left, y)], shared.Width(), &cropped.At(shared.left, y));
  }
  return cropped;
}

void Raster::Paint(const Raster& upper) {
  const Box both = box.With(upper.box);
  // A union never shrinks, so an unchanged size means that the box is unchanged and the copy can
  // be spared.
  if (both.Width() != box.Width() || both.Height() != box.Height()) *this = Cropped(both);
  for (int y = upper.box.top; y < upper.box.bottom; ++y) {
    for (int x = upper.box.left; x < upper.box.right; ++x) {
      const Texel texel = upper.texels[upper.IndexOf(x, y)];
      if (texel.a > 0) At(x, y) = Over(texel, At(x, y));
    }
  }
}

std::optional<Rect> MeasureSvg(const std::string& content) {
  // With the view at the origin and a scale of 1, the measured rectangle is already in SVG pixels.
  const SvgHandle svg = Open(content, {0, 0, 1, 1}, 1);
  const RsvgRectangle view{0, 0, 1, 1};
  RsvgRectangle ink{};
  GError* error = nullptr;
  rsvg_handle_get_geometry_for_layer(svg.get(), "#all-content", &view, &ink, nullptr, &error);
  ThrowIfSet(error);
  if (ink.width <= 0 || ink.height <= 0) return std::nullopt;
  return Rect{Vec2(ink.x, ink.y), Vec2(ink.x + ink.width, ink.y + ink.height)};
}

Raster RenderSvg(const std::string& content, Box area, float scale) {
  const SvgHandle svg = Open(content, area, scale);
  Raster raster(area);
  // Cairo draws straight into the vector, which must not be resized while the surface lives. The
  // stride fits because rows are packed at 4 bytes a texel.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(raster.texels.data()), CAIRO_FORMAT_ARGB32,
                                          area.Width(), area.Height(), area.Width() * 4);
  cairo_t* canvas = cairo_create(surface);
  const RsvgRectangle view{0, 0, static_cast<double>(area.Width()), static_cast<double>(area.Height())};
  GError* error = nullptr;
  rsvg_handle_render_document(svg.get(), canvas, &view, &error);
  // Both are released before ThrowIfSet, or a failed render would leak them.
  cairo_destroy(canvas);
  cairo_surface_destroy(surface);
  ThrowIfSet(error);
  // ARGB32 is a native 32-bit word, on little-endian machines blue, green, red, alpha in memory,
  // while Texel begins with red.
  for (Texel& texel : raster.texels) std::swap(texel.r, texel.b);
  return raster;
}
