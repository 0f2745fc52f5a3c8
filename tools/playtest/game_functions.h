#pragma once

class LuaState;

// What a script can do to the game, which is to feed its input, and what it can ask of it.
void DefineInput(LuaState& lua);
void DefineQuestions(LuaState& lua);
