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
    if (!Transformed(kClipSpace, toClip).Overlaps(kClipSpace)) continue;

    Quad quad{};
    std::ranges::transform(kCorners, quad.begin(),
                           [&](Vec2 corner) { return Vertex{toClip.Point(corner), corner, {}, lamp.color}; });
    std::vector<std::uint8_t> map;
    if (lamp.shadow && lamp.shadow->IsActiveAndEnabled() && lamp.shadowDepth > 0) {
      map = ShadowMap::Cast(lamp.shadow->object->Position(), lamp.shadow->radius, casters);
    }
    if (map.empty()) {
      plain_.push_back(quad);
      continue;
    }

    for (Vertex& vertex : quad) {
      const Vec2 fromShadow = lamp.toWorld.Point(vertex.fromLight) - Vec2(lamp.shadow->object->Position());
      vertex.fromShadow = fromShadow / lamp.shadow->radius;
      vertex.shadowRow = static_cast<float>(shadowed_.size() * ShadowMap::kRings);
      vertex.shadowDepth = lamp.shadowDepth;
    }
    shadowed_.push_back(quad);
    shadows_.insert(shadows_.end(), map.begin(), map.end());
  }
}

void LightMap::BindTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  const glm::ivec2 size{std::clamp(static_cast<int>(kHeight * Screen::Aspect()), 1, 8 * kHeight), kHeight};
  if (std::exchange(size_, size) != size) {
    texture_.Fill(size.x, size.y, GL_RGBA, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Id(), 0);
  }
  glViewport(0, 0, size.x, size.y);
}

void LightMap::Draw(const Affine& worldToClip) {
  Gather(worldToClip);
  const Color ambient = AmbientLight::At(worldToClip.Inverse().origin);
  std::vector<Quad> all(1);
  std::ranges::transform(kCorners, all[0].begin(), [&](Vec2 corner) { return Vertex{corner, corner, {}, ambient}; });
  all.insert(all.end(), plain_.begin(), plain_.end());
  all.insert(all.end(), shadowed_.begin(), shadowed_.end());
  quads_.Fill<Vertex>(all);

  BindTarget();
  if (!shadowed_.empty()) {
    shadowTexture_.Fill(ShadowMap::kDirections, static_cast<int>(shadowed_.size()) * ShadowMap::kRings, GL_RED,
                        shadows_.data());
  }
  glDisable(GL_BLEND);
  ambientProgram_.Use();
  quads_.Draw(0, 1);

  // Shadows take some of the ambient light too, or they would not show where their lamp is weak.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  shadeProgram_.Use();
  quads_.Draw(1 + plain_.size(), shadowed_.size());

  // Each lamp fills a share of what darkness is left, so that many of them never burn the picture out.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  plainProgram_.Use();
  quads_.Draw(1, plain_.size());
  shadowedProgram_.Use();
  quads_.Draw(1 + plain_.size(), shadowed_.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
