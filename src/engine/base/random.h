#pragma once

#include <cstdint>

// The game's one source of chance: the same seed gives the same numbers on every machine.
namespace Random {

void Seed(std::uint64_t seed);
// Uniform; both bounds can come up.
float Range(float from, float to);
inline float Value() { return Range(0, 1); }
// Uniform in 0..count-1; 0 when there is nothing to choose from.
int Index(int count);

}  // namespace Random
