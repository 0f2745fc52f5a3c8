#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score/orchestra.h"

// One named clip of a .score file; docs/assets.md has the format.
struct ClipScore {
  enum class Kind { Effect, Music, Ambience };

  std::string name;
  int line = 0;
  Kind kind = Kind::Effect;
  double loopSeconds = 0;  // 0 for a clip that does not loop
  double room = 0;
  double volume = 1;
  std::vector<Layer> layers;

  // From the name alone, so that a clip sounds the same whatever is written around it.
  std::uint32_t Seed() const;
};

// The clips of the job's source. They point into the orchestra.
std::vector<ClipScore> ReadScore(Job& job, const Orchestra& orchestra);
