/*
 * Culls the quads of a draw list against a rectangle, uploads the survivors as one buffer and
 * draws them batch by batch. The grade and whether a batch glows decide the defines, and each
 * define text has its own program in programs_, built when first asked for. Draw binds the light
 * map and then shares DrawBatches with Compose, which passes a default grade and counts each batch
 * as glowing, so that the light map is not read.
 */
#include "engine/render/sprite_pass.h"

#include "engine/render/draw_list.h"
#include "engine/render/grade.h"

namespace {

constexpr int kLightMapUnit = 1;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
out vec2 uv, lightUv;
flat out vec4 color;

void main() {
  gl_Position = vec4(position, 0., 1.);
  uv = inUv;
  lightUv = position * .5 + .5;
  color = inColor;
})";

// Colours are premultiplied by alpha: the offset is scaled by paper.a, the clamp ends at paper.a,
// and the exponent works on colour with alpha divided out. The .001 keeps a fully clear pixel from
// dividing by zero.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D page, lightMap;
uniform mat3 gradeMatrix;
uniform vec3 gradeOffset;
uniform vec4 gradeEven;  // the shares, then the scale
uniform float gradeExponent;
in vec2 uv, lightUv;
flat in vec4 color;
out vec4 result;

void main() {
  vec4 paper = texture(page, uv) * color;
#ifdef GLOWS
  vec3 seen = paper.rgb;
#else
  vec4 light = texture(lightMap, lightUv);
  vec3 seen = mix(paper.rgb, vec3(1., .9, .66) * paper.a, light.a) * light.rgb;
#endif
#ifdef EVEN
  seen = gradeEven.w * seen + dot(gradeEven.xyz, seen);
#elif defined(GRADED)
  seen = gradeMatrix * seen;
#endif
#ifdef OFFSET
  seen += gradeOffset * paper.a;
#endif
#if defined(EVEN) || defined(GRADED) || defined(OFFSET)
  seen = clamp(seen, 0., paper.a);
#endif
#ifdef GAMMA
  seen = pow(seen / max(paper.a, .001), vec3(gradeExponent)) * paper.a;
#endif
  result = vec4(seen, paper.a);
})";

}  // namespace

void SpritePass::Draw(const DrawList& list, const GlTexture& lightMap, const Grade& grade, const Rect& within) {
  lightMap.Bind(kLightMapUnit);
  DrawBatches(list, grade, within, true);
}

void SpritePass::Compose(const DrawList& list) { DrawBatches(list, Grade{}, {{-1, -1}, {1, 1}}, false); }

void SpritePass::DrawBatches(const DrawList& list, const Grade& grade, const Rect& within, bool lit) {
  textures_.DropUnused();
  std::vector<DrawList::Quad> all;
  std::vector<std::size_t> counts;
  for (const DrawList::Batch& batch : list.batches) {
    const std::size_t before = all.size();
    for (std::size_t i = 0; i < batch.quads.size(); ++i) {
      if (batch.areas[i].Overlaps(within)) all.push_back(batch.quads[i]);
    }
    // Empty batches get a count too, so that counts and list.batches keep the same indices.
    counts.push_back(all.size() - before);
  }
  quads_.Fill<DrawList::Vertex>(all);

  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Empty at first, so it differs from either answer and the first batch drawn picks a program.
  // Later batches switch only when the answer changes.
  std::optional<bool> glows;
  std::size_t first = 0;
  for (std::size_t i = 0; i < list.batches.size(); ++i) {
    if (counts[i] == 0) continue;
    const DrawList::Batch& batch = list.batches[i];
    if (glows != (batch.glows || !lit)) UseProgramFor(grade, *(glows = batch.glows || !lit));
    (batch.opaque ? glDisable : glEnable)(GL_BLEND);
    batch.texture ? batch.texture->Bind() : textures_.Of(batch.page).Bind();
    quads_.Draw(first, counts[i]);
    // Skipped batches put nothing in the buffer, so the offset stays right: counts of 3, 0 and 2
    // draw from 0 and from 3.
    first += counts[i];
  }
}

void SpritePass::UseProgramFor(const Grade& grade, bool glows) {
  // What glows is not lit, and spares the light map's read.
  std::string defines = glows ? "#define GLOWS\n" : "";
  // The software renderer spends a good share of a frame on the sums of a whole matrix, and on each uniform that it
  // reads: what a grade leaves alone is not asked.
  const std::optional<Grade::Even> even = grade.AsEven();
  if (grade.matrix != glm::mat3(1)) defines += even ? "#define EVEN\n" : "#define GRADED\n";
  if (grade.offset != Vec3(0)) defines += "#define OFFSET\n";
  if (grade.exponent != 1) defines += "#define GAMMA\n";

  const GlProgram& program = programs_.try_emplace(defines, kVertexShader, kFragmentShader, defines).first->second;
  program.Use();
  glUniform1i(program.Uniform("lightMap"), kLightMapUnit);
  glUniformMatrix3fv(program.Uniform("gradeMatrix"), 1, GL_FALSE, &grade.matrix[0][0]);
  glUniform3fv(program.Uniform("gradeOffset"), 1, &grade.offset.x);
  // Shares (.1, .2, .3) and scale .5 turn red (1, 0, 0) into (.6, .1, .1), without a matrix
  // product.
  if (even) glUniform4f(program.Uniform("gradeEven"), even->shares.x, even->shares.y, even->shares.z, even->scale);
  glUniform1f(program.Uniform("gradeExponent"), grade.exponent);
}
