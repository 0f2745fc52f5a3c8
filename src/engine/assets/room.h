#pragma once

#include "engine/world/object_builder.h"

class Collider2D;
class PickCollider;

// What the shorthands of rooms are made of, for other shorthands to build on. Each `id` names something in the room of
// the builder's object, and the result lies where the room draws it.

// Keeps a group, and those within it, out of the room's "Background". An id that is no group is passed over.
void ClaimGroup(ObjectBuilder builder, const ObjectBuilder::Room& room, std::string_view id);
// Gives the object the depth that the group asks for, if it is one and asks for any.
void TakeDepthOfGroup(Ref<Object> object, const ObjectBuilder::Room& room, std::string_view id);

// A circle gives a sphere, an ellipse or a straight line a capsule, an upright rectangle or a group a box, and
// anything else its outline.
Ref<PickCollider> AddPickCollider(ObjectBuilder builder, const DataNode& id);
Ref<Collider2D> AddCollider2D(ObjectBuilder builder, const DataNode& id);
// One id or a list. They join the object's NavigationMap, each as a child named after its shape.
void AddWalkableArea(ObjectBuilder builder, const DataNode& ids);
