#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/world/object.h"

class Skeleton;

// Keeps its object on a bone, in the late step. It finds its skeleton again whenever the names change, so it can be
// rebound at any time and is right after a restore. Its object is placed when somebody first reads or writes its place
// after the late step (Object::OwePlace), with the bone as it is then: a pose that nobody draws or reads is never
// worked out.
class BoneFollower : public Component {
 public:
  // The nearest skeleton on an object of this name; without a name, the nearest of all.
  std::string skeletonName;
  std::string boneName;
  bool followPosition = true;
  bool followZ = false;  // takes the skeleton's depth
  bool followRotation = false;
  bool followScale = false;
  // What the bone's scale is multiplied by when it is followed: a picture held smaller than the bone that carries it.
  Vec2 scaleMultiplier{1, 1};
  Vec2 offset{};  // from the bone's pin, turning with it

  void Bind(std::string skeletonObject, std::string bone);
  // For a skeleton whose name is not its own alone.
  void Bind(Ref<Skeleton> skeleton, std::string bone);
  // Goes to the bone now. Does nothing while there is no such skeleton, and throws when that has no such bone.
  void Follow();
  // Empty when there is none.
  Ref<Skeleton> FindSkeleton();

  void OnLateFrame() override { object->OwePlace(this); }
  void OnDisable() override { object->PayOwedPlace(); }
  void PlaceOwed() override { Follow(); }

 private:
  Ref<Skeleton> skeleton_;
};
