#pragma once

#include <string>

// Writes pictures of a rig, "glimkin" or "<level>/<rig>", into a folder: a row of frames for each animation. A GL
// context must be current.
void DrawSheet(const std::string& rig, const std::string& folder);
