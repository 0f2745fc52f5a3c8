/*
 * Finds a skeleton by name and puts an object on one of its bones. The `follow` shorthand fills
 * the component from data and, while a level is being built, queues a check of the names and a
 * first placement. Follow and that check both go through FindSkeleton, which keeps its answer in
 * skeleton_ while it still fits.
 */
#include "engine/skeleton/bone_follower.h"

#include "engine/skeleton/skeleton.h"
#include "engine/world/describe.h"
#include "engine/world/object_builder.h"
#include "engine/world/world.h"

DESCRIBE(BoneFollower, Component) {
  STORED(skeletonName);
  STORED(boneName);
  STORED(followPosition);
  STORED(followZ);
  STORED(followRotation);
  STORED(followScale);
  STORED(scaleMultiplier);
  STORED(offset);
}

SHORTHAND(follow) {
  const Ref<BoneFollower> follower = builder.object->FindOrAdd<BoneFollower>();
  follower->boneName = (value.IsMap() ? value["bone"] : value).Text();
  if (value.IsMap()) {
    value.AllowOnly({"bone", "skeleton", "rotation", "scale", "z", "offset", "enabled"});
    if (const DataNode* skeleton = value.Find("skeleton")) follower->skeletonName = skeleton->Text();
    if (const DataNode* rotation = value.Find("rotation")) follower->followRotation = rotation->Bool();
    if (const DataNode* scale = value.Find("scale")) follower->followScale = scale->Bool();
    if (const DataNode* z = value.Find("z")) follower->followZ = z->Bool();
    if (const DataNode* offset = value.Find("offset")) follower->offset = offset->AsVec2();
    if (const DataNode* enabled = value.Find("enabled")) follower->SetEnabled(enabled->Bool());
  }
  if (!builder.IsBuildingLevel()) return;
  // Put off because the skeleton may be built after this object.
  builder.Afterwards([builder, follower] {
    const Ref<Skeleton> skeleton = follower->FindSkeleton();
    if (!skeleton) builder.Fail(fmt::format("there is no skeleton '{}' to follow", follower->skeletonName));
    if (!skeleton->HasBone(follower->boneName))
      builder.Fail(fmt::format("'{}' has no bone '{}'", skeleton->object->name, follower->boneName));
    if (follower->IsEnabled()) follower->Follow();
  });
}

void BoneFollower::Bind(std::string skeletonObject, std::string bone) {
  skeletonName = std::move(skeletonObject);
  boneName = std::move(bone);
}

void BoneFollower::Bind(Ref<Skeleton> skeleton, std::string bone) {
  // Stores the name as well, because FindSkeleton keeps the given skeleton only while its name
  // fits.
  Bind(skeleton->object->name, std::move(bone));
  skeleton_ = skeleton;
}

void BoneFollower::Follow() {
  // Without a bone name no search is made and the object stays where it is.
  const Ref<Skeleton> skeleton = boneName.empty() ? nullptr : FindSkeleton();
  if (!skeleton) return;
  const int bone = skeleton->BoneIndex(boneName);
  const Affine place = skeleton->BoneToWorld(bone);
  if (followPosition) object->SetPosition(place.Point(offset));
  if (followZ) object->SetZ(skeleton->object->Position().z);
  // Taken from the upright axis, which a mirrored puppet leaves upright.
  if (followRotation) object->SetRotation(AngleOf(place.y) - 90);
  if (followScale) {
    // Lengths lose the sign, so a mirrored bone is told by its determinant and flipped in x. A
    // bone scaled by (-2, 1) has lengths 2 and 1 and a negative determinant, which gives (-2, 1)
    // again.
    const Affine& inSkeleton = skeleton->Bones()[bone].toSkeleton;
    object->SetLocalScale(Vec2(glm::length(inSkeleton.x) * Sign(inSkeleton.Determinant()), glm::length(inSkeleton.y)) *
                          scaleMultiplier);
  }
}

Ref<Skeleton> BoneFollower::FindSkeleton() {
  const auto fits = [this](Ref<Skeleton> skeleton) {
    return skeleton && (skeletonName.empty() || skeleton->object->name == skeletonName);
  };
  if (fits(skeleton_)) return skeleton_;

  const auto search = [&](const std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& candidate : objects) {
      // Skeletons at or below this object are passed over, since moving the object would move the
      // bone it follows.
      if (fits(candidate->Find<Skeleton>()) && !candidate->IsWithin(object)) return candidate->Find<Skeleton>();
    }
    return Ref<Skeleton>();
  };
  skeleton_ = nullptr;
  // Widens the search one ancestor at a time, so a skeleton in the same branch wins over one of
  // the same name elsewhere.
  for (Ref<Object> above = object->Parent(); above && !skeleton_; above = above->Parent())
    skeleton_ = search(above->Subtree());
  if (!skeleton_) skeleton_ = search(World::AllObjects());
  return skeleton_;
}
