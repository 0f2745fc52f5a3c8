#pragma once

#include <vector>

#include "score/score.h"

// The finished channels of a clip: one for an effect, which the game places itself, and two otherwise. Every layer is
// brought to one loudness before its volume counts, and the whole to that of the clip's kind.
std::vector<Track> MixDown(const Job& job, const ClipScore& clip, const Orchestra& orchestra);
