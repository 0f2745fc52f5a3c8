#pragma once

#include <optional>
#include <string_view>

#include "engine/world/object.h"

// Finding things the way a player does: by looking. Points are in the world.

// By name or path: "Glimkin" is the protagonist; otherwise the current subroom's come first, and active ones before
// others.
Ref<Object> FindForScript(std::string_view name);

// On the screen, and not on the very edge.
bool IsInView(Vec2 point);

// The point nearest its middle at which the game's own picking finds the object; one in view, if there is such a one.
std::optional<Vec2> AimAt(Ref<Object> target);

// The piece of walkable floor in view that is nearest to a point.
std::optional<Vec2> FloorTowards(Vec2 point);
