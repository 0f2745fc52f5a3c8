#pragma once

#include "engine/world/object_builder.h"
#include "save/identifiers.h"

// What a checkpoint holds of an object whose data has no `store:` of its own. Call these from a shorthand or a
// finisher, at any time and as often as is convenient. In a template that is made while the game runs they count only
// when its root says `store: true`.

// The object, its transform and its components' stored members.
void StoreByDefault(ObjectBuilder builder, int rank = UniqueIdentifier::kLastRank);
// The same, with the active flags of its "Mesh" and "Collider" and of their children.
void StoreItemByDefault(ObjectBuilder builder, int rank = UniqueIdentifier::kLastRank);

inline constexpr int kManagersRank = 1;
inline constexpr int kProtagonistRank = 2;
