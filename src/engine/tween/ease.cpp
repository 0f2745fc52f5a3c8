/*
 * Shapes progress from 0 to 1 into an eased value. Eased answers the stand-alone curves itself and
 * hands the rest to InFamilies, which finds a curve by its place in the enumeration, so the lists
 * here must keep the order of Ease.
 */
#include "engine/tween/ease.h"

namespace {

// Each family is its "in" curve; "out" and "in-out" are made from that.
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return Quad(Quad(t)); }
float Quint(float t) { return Quart(t) * t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Expo(float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(std::max(1 - t * t, 0.f)); }
float Back(float t) { return t * t * (2.70158f * t - 1.70158f); }
float Elastic(float t) { return -Expo(t) * std::sin((t - 1.075f) * 2 * kPi / 0.3f); }

// Runs the fall backwards: at t = 1 `fall` is 0 and gives 1, at t = 0 it is 2.75 and gives
// 0.015625 - 0.125 squared = 0.
float Bounce(float t) {
  const float fall = (1 - t) * 2.75f;
  if (fall < 1) return 1 - Quad(fall);
  if (fall < 2) return 0.25f - Quad(fall - 1.5f);
  if (fall < 2.5f) return 0.0625f - Quad(fall - 2.25f);
  return 0.015625f - Quad(fall - 2.625f);
}

using Curve = float (*)(float);
float Out(Curve in, float t) { return 1 - in(1 - t); }
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// The enumeration lists each family as in, out, in-out.
float InFamilies(std::initializer_list<Curve> families, Ease first, Ease ease, float t) {
  // easeInOutCubic is 5 places after easeInQuad: 5 / 3 picks Cubic, and the remainder 2 picks
  // InOut.
  const int index = static_cast<int>(ease) - static_cast<int>(first);
  const Curve in = families.begin()[index / 3];
  if (index % 3 == 0) return in(t);
  return index % 3 == 1 ? Out(in, t) : InOut(in, t);
}

}  // namespace

float Eased(Ease ease, float t) {
  if (ease == Ease::linear) return t;
  // The two pieces meet at 0.5 when t is 0.1.
  if (ease == Ease::linearInExpoOut) return t < 0.1f ? t * 5 : 0.5f + Out(Expo, (t - 0.1f) / 0.9f) / 2;
  if (ease == Ease::spring) return 1 - Quad(1 - t) * std::cos(t * 3.5f * kPi);
  if (ease == Ease::punch) return t == 1 ? 0 : std::exp2(-10 * t) * std::sin(t * 2 * kPi / 0.3f);
  if (ease < Ease::linear) return InFamilies({Quad, Cubic, Quart, Quint, Sine, Expo, Circ}, Ease::easeInQuad, ease, t);
  return InFamilies({Bounce, Back, Elastic}, Ease::easeInBounce, ease, t);
}
