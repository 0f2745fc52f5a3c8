/*
 * Draws every number from one 64-bit state that each draw moves on, so an extra call anywhere
 * changes all later results.
 */
#include "engine/base/random.h"

namespace Random {
namespace {

std::uint64_t state = 1;

// SplitMix64. The standard library's distributions differ between its implementations.
std::uint32_t Next() {
  std::uint64_t mixed = state += 0x9e3779b97f4a7c15;
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
  return static_cast<std::uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

}  // namespace

void Seed(std::uint64_t seed) { state = seed; }

float Range(float from, float to) {
  return std::lerp(from, to, static_cast<float>(Next() / static_cast<double>(UINT32_MAX)));
}

// A count of zero or less draws nothing and leaves the sequence where it was.
int Index(int count) { return count > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(count)) : 0; }

}  // namespace Random
