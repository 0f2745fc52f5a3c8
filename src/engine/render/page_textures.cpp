/*
 * Keeps one texture for each page, made on the first request by reading the page's pixels and
 * darkening them with a repeating paper grain. The map refers to its pages weakly, so it never
 * keeps one alive; entries of dead pages stay until DropUnused is called.
 */
#include "engine/render/page_textures.h"

#include <random>

#include "engine/assets/drawing.h"

namespace {

constexpr int kGrainSize = 256;
constexpr float kGrainDepth = 0.15f;

// How much of each texel's colour is left, in 256ths: specks drawn out into short upright fibres.
std::vector<std::uint16_t> MakeGrain() {
  std::minstd_rand chance;  // NOLINT: the same paper every time
  std::vector<float> specks(kGrainSize * kGrainSize);
  for (float& speck : specks) speck = static_cast<float>(chance()) / static_cast<float>(std::minstd_rand::max());

  std::vector<std::uint16_t> grain;
  for (std::size_t i = 0; i < specks.size(); ++i) {
    // Wraps past the last texel to the first. A step of kGrainSize is the same column one row on,
    // so five sixths of the weight below lies in one column.
    const auto speck = [&](std::size_t step) { return specks[(i + step) % specks.size()]; };
    const float fibre = (2 * speck(0) + speck(1) + 2 * speck(kGrainSize) + speck(2 * kGrainSize)) / 6;
    // Up to 0.35 a fibre leaves the colour whole, at 256. A fibre of 0.5 gives 256 * (1 - 0.15 *
    // 0.33), stored as 243, which turns a channel of 200 into 189.
    grain.push_back(static_cast<std::uint16_t>(256 * (1 - kGrainDepth * Clamp01((fibre - 0.35f) * 2.2f))));
  }
  return grain;
}

void AddGrain(std::vector<std::uint8_t>& pixels, int width, int height) {
  static const std::vector<std::uint16_t> kGrain = MakeGrain();
  std::uint8_t* pixel = pixels.data();
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* row = &kGrain[y % kGrainSize * kGrainSize];
    for (int x = 0; x < width; ++x, pixel += 4) {
      // The fourth channel, alpha, is left as it was.
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = pixel[channel] * row[x % kGrainSize] >> 8;
    }
  }
}

}  // namespace

PageTextures::PageTextures() {
  constexpr std::uint32_t kWhiteTexel = ~0u;
  white_.Fill(1, 1, GL_RGBA, &kWhiteTexel);
}

const GlTexture& PageTextures::Of(const std::shared_ptr<const TexturePage>& page) {
  if (!page) return white_;
  // Ordered by owner rather than address, the keys keep their places after their pages die, and a
  // new page at an old address is not mistaken for the dead one.
  if (const auto known = textures_.find(page); known != textures_.end()) return known->second;

  std::vector<std::uint8_t> pixels = page->ReadPixels();
  AddGrain(pixels, page->width, page->height);
  const GlTexture& texture = textures_[page];
  texture.Fill(page->width, page->height, GL_RGBA, pixels.data());
  return texture;
}

void PageTextures::DropUnused() {
  std::erase_if(textures_, [](const auto& entry) { return entry.first.expired(); });
}
