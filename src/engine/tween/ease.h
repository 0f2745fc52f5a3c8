/*
 * Names the easing curves and blends two values along one, for types that can be subtracted,
 * scaled by a float and added.
 */
#pragma once

#include "engine/base/math.h"

// clang-format off
enum class Ease {
  // Eased finds a family by counting, so each trio has to stay together and in this order.
  linearInExpoOut,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  linear, spring,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  punch,
};
// clang-format on

// The standard curve from 0 to 1. `t` is not clamped.
float Eased(Ease ease, float t);

template <class T>
T Eased(Ease ease, T from, T to, float t) {
  return from + (to - from) * Eased(ease, t);
}
