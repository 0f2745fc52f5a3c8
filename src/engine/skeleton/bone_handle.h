#pragma once

#include <string>

#include "engine/world/component.h"

class Skeleton;

// One of the objects under a skeleton's "Bones-Root", which are nested and named as the bones are. It takes its local
// place from its bone, or gives the bone its own. One that takes its place from the bone does so when somebody first
// reads or writes it after the late step (Object::OwePlace).
class BoneHandle : public Component {
 public:
  enum class Mode { Follow, Override };

  Mode mode = Mode::Follow;
  // The object's name, unless it is set.
  std::string boneName;
  // What passes between the two, whichever way.
  bool position = true, rotation = true, scale = true;

  // Makes "Bones-Root" and all below it.
  static void MakeAll(Ref<Skeleton> skeleton, Mode mode = Mode::Follow);

  void OnLateFrame() override;
  void OnDisable() override;
  void PlaceOwed() override { TakeBonePlace(); }

 private:
  int Bone();
  void TakeBonePlace();
  void Release();

  Ref<Skeleton> skeleton_;
  int overridden_ = -1;
};
