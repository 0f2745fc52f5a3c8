#pragma once

#include "options.h"

class LuaState;

// What a script may do beside the game, as the world outside it could: read the driver's environment, remove and make
// files in the home folder, and keep notes for its own later launches where the game never looks.
void DefineOutside(LuaState& lua, const Options& options);
