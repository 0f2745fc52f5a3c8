/*
 * Folds a camera's image effects into one matrix, one offset and one exponent. Of takes the hue
 * and saturation effects first, then brightness, contrast and gamma, and each Append puts its
 * change after those gathered so far, so the order of the calls decides the result. AsEven looks
 * for a cheaper form of the finished matrix, and Applied works it out for a single colour.
 */
#include "engine/render/grade.h"

#include <glm/exponential.hpp>
#include <glm/matrix.hpp>

#include "engine/render/image_effects.h"

namespace {

constexpr Vec3 kLuminance{0.3f, 0.59f, 0.11f};
constexpr float kLeastGamma = 0.1f;

void Append(Grade& grade, const glm::mat3& matrix, Vec3 offset = {}) {
  grade.matrix = matrix * grade.matrix;
  // The earlier offset must pass through the new matrix too, since it was added before it.
  grade.offset = matrix * grade.offset + offset;
}

void Append(Grade& grade, const BrightnessContrastGamma& effect) {
  // Brightness is a gain, so that black stays black behind a fade.
  const float gain = std::exp2(effect.brightness / 100);
  const float stretch = std::exp2(effect.contrast / 75);
  const Vec3 pivot{effect.redCoeff, effect.greenCoeff, effect.blueCoeff};
  // The offset holds the pivot still: with brightness 0, contrast 75 gives a stretch of 2, so
  // about 0.5 the offset is -0.5, 0.5 stays and 0.75 becomes 1.
  Append(grade, glm::mat3(gain * stretch), pivot * (1 - stretch));
  // Exponents of several effects multiply, and the floor keeps a gamma of 0 from dividing by zero.
  grade.exponent /= std::max(effect.gamma, kLeastGamma);
}

// A turn about the line of greys.
glm::mat3 HueTurn(float degrees) {
  const float cosine = std::cos(glm::radians(degrees));
  const float shared = (1 - cosine) / 3;
  const float skew = std::sin(glm::radians(degrees)) / std::numbers::sqrt3_v<float>;
  // The three sum to 1, so greys keep their value. At 120 degrees they are 0, 1 and 0, which turns
  // red into green.
  const float own = cosine + shared, next = shared + skew, previous = shared - skew;
  return {own, next, previous, previous, own, next, next, previous, own};
}

void Append(Grade& grade, const HueSaturationValue& effect) {
  const glm::mat3 toGrey = glm::outerProduct(Vec3(1), kLuminance);
  const glm::mat3 saturate = glm::mat3(1) + (glm::mat3(1) - toGrey) * (effect.saturation / 100);
  Append(grade, saturate * HueTurn(effect.hue) * (1 + effect.value / 100));
}

template <class Effect>
void AppendAll(Grade& grade, Ref<Object> camera) {
  for (const Ref<Effect>& effect : camera->GetAllBelow<Effect>()) {
    if (effect->IsActiveAndEnabled()) Append(grade, *effect);
  }
}

}  // namespace

Grade Grade::Of(Ref<Object> camera) {
  Grade grade;
  AppendAll<HueSaturationValue>(grade, camera);
  AppendAll<BrightnessContrastGamma>(grade, camera);
  return grade;
}

std::optional<Grade::Even> Grade::AsEven() const {
  constexpr float kRounding = 1e-6f;
  // Column j of the matrix is `scale` at row j plus `shares[j]` in every row.
  Even even{matrix[0][0] - matrix[0][1], {}};
  for (int column = 0; column < 3; ++column) {
    const float share = matrix[column][(column + 1) % 3];
    // The two entries off the diagonal must agree in each column, or no single share describes it.
    if (std::abs(matrix[column][(column + 2) % 3] - share) > kRounding) return std::nullopt;
    if (std::abs(matrix[column][column] - share - even.scale) > kRounding) return std::nullopt;
    even.shares[column] = share;
  }
  return even;
}

Color Grade::Applied(Color color) const {
  // Clamping comes first because a power of a negative number is undefined.
  const Vec3 graded = glm::pow(glm::clamp(matrix * Vec3(color.r, color.g, color.b) + offset, 0.f, 1.f), Vec3(exponent));
  return {graded.r, graded.g, graded.b, color.a};
}
