/*
 * Links objects to bones in either direction. In Follow mode a handle owes its place, and
 * TakeBonePlace copies the posed bone to the object; otherwise the late step writes the object's
 * local transform into the skeleton as an override. overridden_ holds the bone concerned until
 * Release.
 */
#include "engine/skeleton/bone_handle.h"

#include "engine/skeleton/skeleton.h"
#include "engine/world/describe.h"
#include "engine/world/world.h"

DESCRIBE(BoneHandle, Component) {
  FIELD(mode);
  FIELD(boneName);
  FIELD(position);
  FIELD(rotation);
  FIELD(scale);
}

void BoneHandle::MakeAll(Ref<Skeleton> skeleton, Mode mode) {
  const Rig& rig = *skeleton->GetRig();
  const Ref<Object> top = World::Create("Bones-Root", skeleton->object);
  std::vector<Ref<Object>> handles;
  for (int i = 0; i < std::ssize(rig.bones); ++i) {
    const Rig::Bone& bone = rig.bones[i];
    // Looks the parent up among the handles already made, so a rig must list parents before their
    // children.
    handles.push_back(World::Create(bone.name, bone.parent < 0 ? top : handles[bone.parent]));
    handles.back()->SetLocalPosition(Vec3(rig.PinOffset(i), 0));
    handles.back()->Add<BoneHandle>()->mode = mode;
  }
}

void BoneHandle::OnLateFrame() {
  // Comes first, so that a changed mode or bone name leaves no override on the old bone.
  Release();
  if (mode == Mode::Follow) return object->OwePlace(this);
  const int bone = Bone();
  Skeleton::BoneOverride place;
  if (position) place.position = Vec2(object->LocalPosition());
  if (rotation) place.rotation = object->LocalRotation();
  if (scale) place.scale = Vec2(object->LocalScale());
  skeleton_->OverrideBone(overridden_ = bone, place);
}

void BoneHandle::OnDisable() {
  object->PayOwedPlace();
  Release();
}

int BoneHandle::Bone() {
  if (!skeleton_) skeleton_ = object->FindAbove<Skeleton>();
  return skeleton_->BoneIndex(boneName.empty() ? object->name : boneName);
}

void BoneHandle::TakeBonePlace() {
  const int bone = Bone();
  const Skeleton::PosedBone& posed = skeleton_->Bones()[bone];
  // Keeps the object's own depth, which a bone does not have.
  if (position) object->SetLocalPosition(Vec3(posed.position, object->LocalPosition().z));
  if (rotation) object->SetLocalRotation(posed.rotation);
  if (scale) object->SetLocalScale(posed.scale);
}

void BoneHandle::Release() {
  // Resetting to -1 makes a second call do nothing.
  if (skeleton_ && overridden_ >= 0) skeleton_->OverrideBone(std::exchange(overridden_, -1), {});
}
