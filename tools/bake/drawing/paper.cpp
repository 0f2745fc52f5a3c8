/*
 * Makes rendered shapes look like paper. Wandered bends their edges, ShadowOf builds the shadow to
 * lay beneath the result, and DampIn turns shapes into a stain. Lengths are given in SVG pixels
 * and multiplied by `scale`, so the look holds at any resolution. The noise depends only on the
 * place and a fixed seed, so the same input gives the same picture, and layers that overlap are
 * bent alike.
 */
#include "drawing/paper.h"

#include <array>

namespace {

constexpr float kWanderPixels = 6.5f;
constexpr float kWanderFrequency = 0.014f;
constexpr float kCalmNearFramePixels = 24;

constexpr float kShadowBlurPixels = 8;
constexpr Vec2 kShadowOffsetPixels{7, 11};
constexpr glm::vec4 kShadowColor = glm::vec4(0.03f, 0.04f, 0.07f, 1) * 0.55f;

constexpr Vec2 kDampFrequency{0.004f, 0.0016f};
constexpr glm::vec4 kDampColor{0.05f, 0.1f, 0.1f, 1};

Vec2 GradientAt(int x, int y, int seed) {
  std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(y) * 0x85ebca77u ^
                       static_cast<std::uint32_t>(seed) * 0xc2b2ae3du;
  hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
  hash = (hash ^ hash >> 12) * 0x297a2d39u;
  // The half keeps both components away from zero, so the length divided by below is never zero.
  const Vec2 direction = Vec2(hash >> 24, hash >> 16 & 255) - 127.5f;
  return direction / glm::length(direction);
}

// Gradient noise, about -0.7..0.7.
float Noise(Vec2 point, int seed) {
  const glm::ivec2 cell(glm::floor(point));
  const Vec2 inside = point - Vec2(cell), weight = inside * inside * (3.f - 2.f * inside);
  const auto corner = [&](int x, int y) {
    return glm::dot(GradientAt(cell.x + x, cell.y + y, seed), inside - Vec2(x, y));
  };
  return glm::mix(glm::mix(corner(0, 0), corner(1, 0), weight.x), glm::mix(corner(0, 1), corner(1, 1), weight.x),
                  weight.y);
}

float FractalNoise(Vec2 point, int octaves, int seed) {
  float sum = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    const auto fineness = static_cast<float>(1 << octave);
    // Each octave is twice as fine and half as strong. Up to eight octaves, different seeds stay
    // apart: with two octaves, seed 1 uses 8 and 9, and seed 2 uses 16 and 17.
    sum += Noise(point * fineness, seed * 8 + octave) / fineness;
  }
  return sum;
}

// A smooth function of the texel, worked out at every few and interpolated between.
class CoarseField {
 public:
  template <class Function>
  CoarseField(Box area, Function function)
      : left_(area.left >> kShift), top_(area.top >> kShift), width_((area.right >> kShift) - left_ + 2) {
    // The grid goes one row and one column past the cell of the area's far edge, because At reads
    // the next ones too. An area from 0 to 10 gets values at 0, 4, 8 and 12, and texel 9 lies
    // between the last two.
    for (int row = top_; row <= (area.bottom >> kShift) + 1; ++row) {
      for (int column = left_; column < left_ + width_; ++column)
        values_.push_back(function(Vec2(column, row) * kStep));
    }
  }

  Vec2 At(int x, int y) const {
    // The shift rounds down and the mask gives the remainder, below zero as well: -3 is 1 past
    // grid column -1, which stands at -4.
    const Vec2* above = &values_[static_cast<std::size_t>((y >> kShift) - top_) * width_ + (x >> kShift) - left_];
    const Vec2 weight = Vec2(x & kMask, y & kMask) / kStep;
    return glm::mix(glm::mix(above[0], above[1], weight.x), glm::mix(above[width_], above[width_ + 1], weight.x),
                    weight.y);
  }

 private:
  static constexpr int kShift = 2, kMask = (1 << kShift) - 1;
  static constexpr float kStep = 1 << kShift;

  int left_, top_, width_;
  std::vector<Vec2> values_;
};

std::array<float, 4> CubicWeights(float t) {
  // The weights add up to 1. Between texels the outer two are negative, -1/16 against 9/16 at t =
  // 0.5, so Sample has to clamp its sum.
  return {t * (t * (2 - t) - 1) / 2, (t * t * (3 * t - 5) + 2) / 2, t * (t * (4 - 3 * t) + 1) / 2, t * t * (t - 1) / 2};
}

// Cubic, because the screen samples the result again and two linear passes would blur it.
Texel Sample(const Raster& raster, Vec2 point) {
  const glm::ivec2 corner(glm::floor(point));
  const Texel nearest = raster.Get(corner.x, corner.y);
  if (nearest == raster.Get(corner.x + 1, corner.y) && nearest == raster.Get(corner.x, corner.y + 1) &&
      nearest == raster.Get(corner.x + 1, corner.y + 1)) {
    return nearest;
  }
  const Vec2 inside = point - Vec2(corner);
  const std::array across = CubicWeights(inside.x), down = CubicWeights(inside.y);
  glm::vec4 sum(0.5f);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      sum += glm::vec4(raster.Get(corner.x + column - 1, corner.y + row - 1)) * (across[column] * down[row]);
    }
  }
  // Colors are premultiplied, so none may exceed alpha; the 0.5 that the sum starts from makes the
  // conversion round.
  return Texel(glm::clamp(sum, 0.f, std::clamp(sum.a, 0.f, 255.f)));
}

// Averages each value with those up to `radius` rows above and below it.
void BlurColumns(std::vector<float>& values, int width, int radius) {
  const int height = static_cast<int>(values.size()) / width;
  const float share = 1.f / static_cast<float>(2 * radius + 1);
  std::vector<float> blurred(values.size()), sums(width);
  const auto addRow = [&](int y, float weight) {
    if (y < 0 || y >= height) return;
    const float* row = &values[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) sums[x] += row[x] * weight;
  };
  // A running sum: each step adds the row that enters the window and takes away the one that
  // leaves. Starting at -radius fills the window before row 0 is written; rows outside count as
  // zero.
  for (int y = -radius; y < height; ++y) {
    addRow(y + radius, share);
    addRow(y - radius - 1, -share);
    if (y >= 0) std::ranges::copy(sums, &blurred[static_cast<std::size_t>(y) * width]);
  }
  values = std::move(blurred);
}

void BlurRows(std::vector<float>& values, int width, int radius) {
  const float share = 1.f / static_cast<float>(2 * radius + 1);
  std::vector<float> padded(width + 2 * radius + 1);
  for (float* row = values.data(); row < values.data() + values.size(); row += width) {
    // The row is overwritten while its old values are still to be subtracted, so they are kept in
    // a copy with zeros on both sides.
    std::copy_n(row, width, &padded[radius]);
    float sum = 0;
    for (int x = 0; x < 2 * radius; ++x) sum += padded[x];
    for (int x = 0; x < width; ++x) {
      sum += padded[x + 2 * radius];
      row[x] = sum * share;
      sum -= padded[x];
    }
  }
}

}  // namespace

Raster Wandered(const Raster& shapes, float scale, Rect frame) {
  Raster paper(shapes.box.Grown(static_cast<int>(std::ceil(kWanderPixels * scale)) + 1));
  const CoarseField shifts(paper.box, [&](Vec2 texel) {
    const Vec2 pixel = texel / scale, point = pixel * kWanderFrequency;
    const Vec2 fromFrame = glm::min(glm::abs(pixel - frame.min), glm::abs(pixel - frame.max));
    // There is no shift within 6 pixels of a frame edge and the full one from 30, so edges along
    // the frame stay straight; 18 pixels away gives 18 / 24 - 0.25 = 0.5. Each axis is judged by
    // itself.
    const Vec2 freedom = glm::clamp(fromFrame / kCalmNearFramePixels - 0.25f, 0.f, 1.f);
    return Vec2(FractalNoise(point, 2, 1), FractalNoise(point + 0.5f, 2, 2)) * freedom * kWanderPixels * scale;
  });
  for (int y = paper.box.top; y < paper.box.bottom; ++y) {
    for (int x = paper.box.left; x < paper.box.right; ++x)
      paper.At(x, y) = Sample(shapes, Vec2(x, y) + shifts.At(x, y));
  }
  return paper;
}

Raster ShadowOf(const Raster& paper, float scale, float size) {
  // Three box blurs of this radius come close to a Gaussian one.
  constexpr int kPasses = 3;
  // `size` widens the blur and the offset but leaves the color. At scale 0.75 and size 1 the
  // radius is int(5.75) = 5, and the box grows by 15, as far as three passes can spread.
  const int radius = std::max(1, static_cast<int>(kShadowBlurPixels * scale * size - 0.25f));
  Raster shadow = paper.Cropped(paper.box.Grown(kPasses * radius));
  std::vector<float> cover(shadow.texels.size());
  std::ranges::transform(shadow.texels, cover.begin(), [](Texel texel) { return texel.a; });
  for (int pass = 0; pass < kPasses; ++pass) {
    BlurRows(cover, shadow.box.Width(), radius);
    BlurColumns(cover, shadow.box.Width(), radius);
  }
  // Subtraction in the running sums can leave values slightly below zero, which must not reach the
  // texel.
  std::ranges::transform(cover, shadow.texels.begin(),
                         [](float alpha) { return Texel(kShadowColor * std::max(alpha, 0.f)); });
  const glm::ivec2 offset(glm::round(kShadowOffsetPixels * scale * size));
  shadow.box = shadow.box.Moved(offset.x, offset.y);
  return shadow;
}

Raster DampIn(Raster shapes, float scale) {
  const CoarseField damp(shapes.box, [&](Vec2 texel) {
    // Noise of 0 gives a strength of 0.13, and below about -0.15 nothing is left. Both components
    // hold the same value, since CoarseField stores pairs; only x is read.
    return Vec2(Clamp01(0.13f + 0.85f * FractalNoise(texel / scale * kDampFrequency, 4, 3)));
  });
  for (int y = shapes.box.top; y < shapes.box.bottom; ++y) {
    for (int x = shapes.box.left; x < shapes.box.right; ++x) {
      Texel& texel = shapes.At(x, y);
      // Of the shape only its alpha counts; its own color is replaced.
      texel = Texel(kDampColor * (damp.At(x, y).x * static_cast<float>(texel.a)) + 0.5f);
    }
  }
  return shapes;
}
