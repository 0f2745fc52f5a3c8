#include "engine/render/sprite_pass.h"

#include "engine/platform/application.h"
#include "engine/render/draw_list.h"
#include "engine/render/grade.h"

namespace {

constexpr int kGlowUnit = 1, kLightMapUnit = 2;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in float depth;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inColor;
out vec2 uv;
flat out vec4 color;

void main() {
  gl_Position = vec4(position, depth, 1.);
  uv = inUv;
  color = inColor;
})";

// LIT and GLOW paint a piece into the lit layer's two pictures; the first keeps in its alpha how much of each pixel is
// lit. LIGHT lights those pictures, pixel for pixel. Otherwise a piece is painted as it is.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D page, glow, lightMap;
uniform mat3 gradeMatrix;
uniform vec3 gradeOffset;
uniform float gradeExponent;
uniform vec2 screenSize;
in vec2 uv;
flat in vec4 color;
layout(location = 0) out vec4 result;
layout(location = 1) out vec4 glowResult;

void main() {
#if defined(LIT)
  result = texture(page, uv) * color;
  glowResult = vec4(0., 0., 0., result.a);
#elif defined(GLOW)
  glowResult = texture(page, uv) * color;
  result = vec4(0., 0., 0., glowResult.a);
#else
#ifdef LIGHT
  vec4 paper = texelFetch(page, ivec2(gl_FragCoord.xy), 0);
  vec4 light = texture(lightMap, gl_FragCoord.xy / screenSize);
  vec3 seen = mix(paper.rgb, vec3(1., .9, .66) * paper.a, light.a) * light.rgb +
              texelFetch(glow, ivec2(gl_FragCoord.xy), 0).rgb;
  paper.a = 1.;
#else
  vec4 paper = texture(page, uv) * color;
  vec3 seen = paper.rgb;
#endif
#ifdef GRADED
  seen = clamp(gradeMatrix * seen + gradeOffset * paper.a, 0., paper.a);
#endif
#ifdef GAMMA
  seen = pow(seen / max(paper.a, .001), vec3(gradeExponent)) * paper.a;
#endif
  result = vec4(seen, paper.a);
  glowResult = vec4(0.);
#endif
})";

std::string GradeDefines(const Grade& grade) {
  std::string defines;
  if (grade != Grade{}) defines += "#define GRADED\n";
  if (grade.exponent != 1) defines += "#define GAMMA\n";
  return defines;
}

DrawList::Quad WholeScreen() {
  return {DrawList::Vertex{{-1, -1}, 0, {}, {}}, DrawList::Vertex{{1, -1}, 0, {}, {}},
          DrawList::Vertex{{1, 1}, 0, {}, {}}, DrawList::Vertex{{-1, 1}, 0, {}, {}}};
}

void FillTarget(const GlTexture& texture) {
  texture.Fill(Screen::width, Screen::height, GL_RGBA, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

}  // namespace

SpritePass::SpritePass() {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &depth_);
}

SpritePass::~SpritePass() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
}

void SpritePass::Draw(const DrawList& list, const GlTexture& lightMap, const Grade& grade, Color background) {
  textures_.DropUnused();
  std::vector<DrawList::Quad> all{WholeScreen()};
  for (const DrawList::Layer& layer : list.layers) {
    for (const DrawList::Batch& batch : layer.batches) all.insert(all.end(), batch.quads.begin(), batch.quads.end());
  }
  quads_.Fill<DrawList::Vertex>(all);

  const std::string gradeDefines = GradeDefines(grade);
  std::size_t first = 1;
  for (const DrawList::Layer& layer : list.layers) {
    if (layer.lit) {
      BindTargets();
      constexpr std::array<GLfloat, 4> kNothing{};
      const std::array<GLfloat, 4> backdrop{background.r, background.g, background.b, 1};
      glDepthMask(GL_TRUE);
      glClearBufferfv(GL_COLOR, 0, kNothing.data());
      glClearBufferfv(GL_COLOR, 1, backdrop.data());
      glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
    } else {
      ProgramFor(gradeDefines, grade).Use();
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (const DrawList::Batch& batch : layer.batches) {
      (batch.opaque ? glDisable : glEnable)(GL_BLEND);
      if (layer.lit) {
        ProgramFor(batch.glow ? "#define GLOW\n" : "#define LIT\n", grade);
        // What glows takes nothing from the lit picture's alpha.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, batch.glow ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(batch.opaque ? GL_TRUE : GL_FALSE);
      }
      textures_.Of(batch.page).Bind();
      quads_.Draw(first, batch.quads.size());
      first += batch.quads.size();
    }
    if (!layer.lit) continue;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width, Screen::height);
    const GlProgram& light = ProgramFor("#define LIGHT\n" + gradeDefines, grade);
    glUniform2f(light.Uniform("screenSize"), static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    litTexture_.Bind();
    glowTexture_.Bind(kGlowUnit);
    lightMap.Bind(kLightMapUnit);
    quads_.Draw(0, 1);
  }
}

const GlProgram& SpritePass::ProgramFor(const std::string& defines, const Grade& grade) {
  const GlProgram& program = programs_.try_emplace(defines, kVertexShader, kFragmentShader, defines).first->second;
  program.Use();
  glUniform1i(program.Uniform("glow"), kGlowUnit);
  glUniform1i(program.Uniform("lightMap"), kLightMapUnit);
  glUniformMatrix3fv(program.Uniform("gradeMatrix"), 1, GL_FALSE, &grade.matrix[0][0]);
  glUniform3fv(program.Uniform("gradeOffset"), 1, &grade.offset.x);
  glUniform1f(program.Uniform("gradeExponent"), grade.exponent);
  return program;
}

void SpritePass::BindTargets() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (const glm::ivec2 size{Screen::width, Screen::height}; std::exchange(size_, size) != size) {
    FillTarget(litTexture_);
    FillTarget(glowTexture_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, litTexture_.Id(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, glowTexture_.Id(), 0);
    constexpr std::array<GLenum, 2> kBoth{GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, kBoth.data());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Screen::width, Screen::height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glViewport(0, 0, Screen::width, Screen::height);
}
