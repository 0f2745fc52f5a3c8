/*
 * Paints the ambient light and the lamps into a small texture and works out where it differs from
 * what the screen shows. Draw runs the whole path: Gather turns the lamps in view into quads and
 * shadow maps, a comparison with the last ones drawn decides whether Paint runs, and ChangedTexels
 * compares the texels. Shown must then report which places were repainted; until it does, they go
 * on counting as changed. Reading texels back from the GPU is put off until a comparison needs
 * them.
 */
#include "engine/render/light_map.h"

#include "engine/platform/application.h"
#include "engine/render/lights.h"
#include "engine/render/material.h"
#include "engine/render/shadow_map.h"
#include "engine/world/live_set.h"

namespace {

// Light is soft, so the same few rows serve every screen.
constexpr int kHeight = 144;
constexpr std::array<Vec2, 4> kCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
constexpr Rect kClipSpace{{-1, -1}, {1, 1}};
// A texel of the picture on screen may lag this far behind the light map, which a lamp's bob moves by one here and
// there in every frame.
constexpr int kUnseenChange = 1;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inFromLight;
layout(location = 2) in vec2 inFromShadow;
layout(location = 3) in vec4 inColor;
layout(location = 4) in vec2 inShadow;
out vec2 fromLight, fromShadow;
flat out vec4 color;
flat out vec2 shadow;

void main() {
  gl_Position = vec4(position, 0., 1.);
  fromLight = inFromLight;
  fromShadow = inFromShadow;
  color = inColor;
  shadow = inShadow;
})";

// The corners of the picture are a little darker than its middle.
constexpr std::string_view kAmbientShader = R"(
in vec2 fromLight;
flat in vec4 color;
out vec4 result;

void main() {
  float corner = dot(fromLight, fromLight) * .5;
  result = vec4(color.rgb * (1. - .3 * corner * corner), 0.);
})";

// Compiled in three variants: plain, with RINGS for shadows, and with SHADE for the darkening
// alone. Light falls to zero at the rim: at half the radius, squared is 0.25 and rim 0.75, so
// light is about 0.43. A lamp's rows in the shadow texture start at shadow.x, and the half added
// there keeps samples between the middles of its first and last rows, so that filtering never
// mixes in another lamp's shadows.
constexpr std::string_view kLampShader = R"(
uniform sampler2D shadows;
in vec2 fromLight, fromShadow;
flat in vec4 color;
flat in vec2 shadow;
out vec4 result;

void main() {
  float squared = dot(fromLight, fromLight);
  float rim = max(1. - squared, 0.);
  float light = rim * rim / (1. + 1.2 * squared);
  float halo = rim / (1. + 40. * squared);
#ifdef RINGS
  float turn = atan(fromShadow.y, fromShadow.x) / 6.2831853;
  float row = shadow.x + .5 + min(length(fromShadow), 1.) * (RINGS - 1.);
  float shade = shadow.y * textureLod(shadows, vec2(turn, row / float(textureSize(shadows, 0).y)), 0.).r;
  light *= 1. - shade;
#endif
#ifdef SHADE
  result = vec4(.55 * shade * rim * max(color.r, max(color.g, color.b)));
#else
  result = vec4(color.rgb * light, color.a * halo * halo);
#endif
})";

// A missing material counts as a default one, which is static so that the reference stays valid.
const Material& OrPlain(const std::shared_ptr<const Material>& material) {
  static const Material kPlain;
  return material ? *material : kPlain;
}

// With the halo in the alpha, which dims with the light.
Color Shine(Color color, float strength, float halo, const Material& material) {
  const Color shine = color * material.color * Color{strength, strength, strength};
  return shine.WithAlpha((halo + material.halo) * std::max({shine.r, shine.g, shine.b}));
}

}  // namespace

// One form for both kinds of light. Those from a LightSprite leave the shadow empty and so end up
// among the plain quads.
struct LightMap::Lamp {
  Affine toWorld;  // of the unit circle
  Color color;
  Ref<VolumetricShadow> shadow;
  float shadowDepth = 0;
};

LightMap::LightMap()
    : ambientProgram_(kVertexShader, kAmbientShader),
      plainProgram_(kVertexShader, kLampShader),
      shadowedProgram_(kVertexShader, kLampShader, fmt::format("#define RINGS {}.", ShadowMap::kRings)),
      shadeProgram_(kVertexShader, kLampShader, fmt::format("#define RINGS {}.\n#define SHADE", ShadowMap::kRings)) {
  glGenFramebuffers(1, &framebuffer_);
  shadowTexture_.Bind();
  // The shader's angle runs from -0.5 to 0.5 of a turn, so the texture has to wrap round in that
  // direction.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

LightMap::~LightMap() { glDeleteFramebuffers(1, &framebuffer_); }

std::vector<LightMap::Lamp> LightMap::LitLamps() {
  std::vector<Lamp> lamps;
  for (const LightSprite* light : LiveSet<LightSprite>::All()) {
    lamps.push_back({light->object->ToWorld() * Affine::From(light->lightOrigin, 0, Vec2(light->radius)),
                     Shine(light->color, light->color.a, light->halo, OrPlain(light->material))});
  }
  for (const VolumetricLight* light : LiveSet<VolumetricLight>::All()) {
    const Material& material = OrPlain(light->material);
    const float seen = light->radius * material.reach * VolumetricLight::kSeenShare;
    lamps.push_back({Affine::From(light->object->Position(), 0, Vec2(seen)),
                     Shine(light->color * light->tint, 1, light->halo, material), light->shadow, material.shadow});
  }
  // Lamps squeezed to no area or faded to black would add nothing, yet would still cost a quad and
  // perhaps a shadow map.
  std::erase_if(lamps, [](const Lamp& lamp) {
    return lamp.toWorld.Determinant() == 0 || lamp.color.r + lamp.color.g + lamp.color.b <= 0;
  });
  return lamps;
}

void LightMap::Gather(const Affine& worldToClip) {
  plain_.clear();
  shadowed_.clear();
  shadows_.clear();
  const std::vector<Polygon> casters = ShadowCaster::AllOutlines();
  for (const Lamp& lamp : LitLamps()) {
    const Affine toClip = worldToClip * lamp.toWorld;
    // Tests the box around the lamp's square, so a lamp just outside the view may still be kept,
    // but none that reaches into it is lost.
    if (!Transformed(kClipSpace, toClip).Overlaps(kClipSpace)) continue;

    Quad quad{};
    std::ranges::transform(kCorners, quad.begin(),
                           [&](Vec2 corner) { return Vertex{toClip.Point(corner), corner, {}, lamp.color}; });
    std::vector<std::uint8_t> map;
    if (lamp.shadow && lamp.shadow->IsActiveAndEnabled() && lamp.shadowDepth > 0) {
      map = ShadowMap::Cast(lamp.shadow->object->Position(), lamp.shadow->radius, casters);
    }
    // Without a shadow map, whether none was asked for or the cast came back empty, the lamp takes
    // the cheaper program.
    if (map.empty()) {
      plain_.push_back(quad);
      continue;
    }

    for (Vertex& vertex : quad) {
      // The shadow's object may stand apart from the lamp, so the offset is taken in the world
      // from its own position.
      const Vec2 fromShadow = lamp.toWorld.Point(vertex.fromLight) - Vec2(lamp.shadow->object->Position());
      vertex.fromShadow = fromShadow / lamp.shadow->radius;
      // Read before the quad is added, so it counts the lamps already there: the third one starts
      // at row 2 * kRings. The maps must be appended to shadows_ in this same order.
      vertex.shadowRow = static_cast<float>(shadowed_.size() * ShadowMap::kRings);
      vertex.shadowDepth = lamp.shadowDepth;
    }
    shadowed_.push_back(quad);
    shadows_.insert(shadows_.end(), map.begin(), map.end());
  }
}

bool LightMap::BindTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The width follows the screen's shape: an aspect of 2 gives 288 by 144. The limits keep it from
  // being zero or absurdly wide. Draw works out the same size to foresee a change.
  const glm::ivec2 size{std::clamp(static_cast<int>(kHeight * Screen::Aspect()), 1, 8 * kHeight), kHeight};
  const bool made = std::exchange(size_, size) != size;
  if (made) {
    texture_.Fill(size.x, size.y, GL_RGBA, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Id(), 0);
  }
  glViewport(0, 0, size.x, size.y);
  return made;
}

std::vector<Rect> LightMap::Draw(const Affine& worldToClip, bool tellChanges, bool mayWait) {
  Gather(worldToClip);
  const Color ambient = AmbientLight::At(worldToClip.Inverse().origin);
  // The ambient quad comes first, then the plain lamps, then the shadowed ones. Paint finds each
  // group by these positions.
  std::vector<Quad> all(1);
  std::ranges::transform(kCorners, all[0].begin(), [&](Vec2 corner) { return Vertex{corner, corner, {}, ambient}; });
  all.insert(all.end(), plain_.begin(), plain_.end());
  all.insert(all.end(), shadowed_.begin(), shadowed_.end());
  const glm::ivec2 size{std::clamp(static_cast<int>(kHeight * Screen::Aspect()), 1, 8 * kHeight), kHeight};
  // The screen still shows the texture as it stands, so its texels have to be read now, before
  // Paint overwrites them.
  if (tellChanges && !shownKnown_ && shownIsTexture_) {
    if (!texelsKnown_) ReadTexels();
    shown_ = texels_;
    shownKnown_ = true;
  }
  const bool changed = size != size_ || all != drawn_ || shadows_ != drawnShadows_;
  // Since drawn_ keeps its old value, the change is still found in the next frame, and the cleared
  // flag lets it through then. A new size never waits.
  if (changed && mayWait && paintedLast_ && size == size_) {
    paintedLast_ = false;
    return {};
  }
  paintedLast_ = changed;
  if (changed) {
    drawn_ = std::move(all);
    drawnShadows_ = shadows_;
    Paint();
  }
  if (!tellChanges) return {};
  if (!texelsKnown_) ReadTexels();
  // With nothing to compare against, the whole view counts as changed.
  if (!shownKnown_) return {kClipSpace};
  return ChangedTexels();
}

void LightMap::Paint() {
  quads_.Fill<Vertex>(drawn_);
  // After a change of size the remembered texels no longer match the new ones in number, so they
  // can't be compared.
  if (BindTarget()) shownKnown_ = false;
  shownIsTexture_ = false;
  if (!shadowed_.empty()) {
    shadowTexture_.Fill(ShadowMap::kDirections, static_cast<int>(shadowed_.size()) * ShadowMap::kRings, GL_RED,
                        shadows_.data());
  }
  // Unblended, the ambient quad overwrites the whole target, which makes a clear needless.
  glDisable(GL_BLEND);
  ambientProgram_.Use();
  quads_.Draw(0, 1);

  // Shadows take some of the ambient light too, or they would not show where their lamp is weak.
  glEnable(GL_BLEND);
  // Only the shader's alpha counts here: it scales down what is already in the target. This must
  // come before the lamps, or it would dim their light too.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  shadeProgram_.Use();
  quads_.Draw(1 + plain_.size(), shadowed_.size());

  // Each lamp fills a share of what darkness is left, so that many of them never burn the picture out.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Under this blending two lamps of 0.5 give 0.5 + 0.5 * (1 - 0.5) = 0.75, not 1.
  plainProgram_.Use();
  quads_.Draw(1, plain_.size());
  shadowedProgram_.Use();
  quads_.Draw(1 + plain_.size(), shadowed_.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  texelsKnown_ = false;
}

void LightMap::ReadTexels() {
  texels_.resize(std::size_t(size_.x) * size_.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Waits for the GPU to finish drawing, which is why the result is kept until the next Paint.
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  texelsKnown_ = true;
}

// The texture is sampled between texels, so a changed texel shows as far as its neighbours' middles. Changes far
// apart, as of two lamps, are told apart by blocks of texels.
std::vector<Rect> LightMap::ChangedTexels() const {
  constexpr int kBlock = 16;
  const glm::ivec2 blocks = (size_ + kBlock - 1) / kBlock;
  // A block without changes keeps a maximum of -1, by which the loop below skips it.
  std::vector<glm::ivec2> mins(std::size_t(blocks.x) * blocks.y, size_), maxes(mins.size(), glm::ivec2(-1));
  const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) <= kUnseenChange; };
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const std::size_t at = (std::size_t(y) * size_.x + x) * 4;
      const std::uint8_t* texel = texels_.data() + at;
      if (std::equal(texel, texel + 4, shown_.data() + at, near)) continue;
      const std::size_t block = std::size_t(y / kBlock) * blocks.x + x / kBlock;
      mins[block] = glm::min(mins[block], glm::ivec2(x, y));
      maxes[block] = glm::max(maxes[block], glm::ivec2(x, y));
    }
  }
  std::vector<Rect> changed;
  const Vec2 texel = 2.f / Vec2(size_);
  for (std::size_t block = 0; block < mins.size(); ++block) {
    if (maxes[block].x < 0) continue;
    // A lone changed texel 100 gives the span from 99 to 102, half a texel beyond its neighbours'
    // middles on either side.
    changed.push_back({Vec2(mins[block] - 1) * texel - 1.f, Vec2(maxes[block] + 2) * texel - 1.f});
  }
  return changed;
}

void LightMap::Shown(std::span<const Rect> places) {
  // Matches the rectangle that Draw returns for the whole view. If the texels have not been read,
  // it is enough to note that the screen shows the texture itself.
  if (places.size() == 1 && places[0] == kClipSpace) {
    shownKnown_ = texelsKnown_;
    shownIsTexture_ = !texelsKnown_;
    if (texelsKnown_) shown_ = texels_;
    return;
  }
  if (!shownKnown_ || !texelsKnown_) return;
  for (const Rect& place : places) {
    // The texels whose every sample lies in the place; at the edges of the view, those sampled there.
    const Vec2 min = glm::ceil((place.min + 1.f) / 2.f * Vec2(size_) + 0.5f);
    // A place from 10 to 20 in texels covers 11 to 18 in full. Texels only partly repainted keep
    // their old values in shown_, so they can still be reported later.
    const Vec2 max = glm::floor((place.max + 1.f) / 2.f * Vec2(size_) - 1.5f);
    const glm::ivec2 first = glm::mix(glm::ivec2(min), glm::ivec2(0), glm::lessThanEqual(place.min, kClipSpace.min));
    const glm::ivec2 last = glm::mix(glm::ivec2(max), size_ - 1, glm::greaterThanEqual(place.max, kClipSpace.max));
    const int from = std::max(first.x, 0), to = std::min(last.x, size_.x - 1);
    // A place narrower than a texel's reach can leave `from` beyond `to`, and copying such a range
    // backwards would be invalid.
    for (int y = std::max(first.y, 0); y <= std::min(last.y, size_.y - 1) && from <= to; ++y) {
      const std::size_t row = std::size_t(y) * size_.x;
      std::copy(texels_.data() + (row + from) * 4, texels_.data() + (row + to + 1) * 4,
                shown_.data() + (row + from) * 4);
    }
  }
}
