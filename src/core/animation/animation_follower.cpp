/*
 * Ties its object's animations to another's: in its first frame it takes over the leader's clip
 * name and time scale, then registers to be told of what comes after.
 */
#include "core/animation/animation_follower.h"

#include "core/animation/animations_framework.h"
#include "engine/world/describe.h"
#include "engine/world/object.h"

DESCRIBE(AnimationFollower, Component) { FIELD(animationsToFollow); }

void AnimationFollower::RegisterFollower() {
  animationsFollowing = object->Get<AnimationsFramework>();
  animationsFollowing->LookForSkeletonAnimation();
  animationsToFollow->LookForSkeletonAnimation();
  const Ref<Skeleton> own = animationsFollowing->skeletonAnimation;
  own->SetAnimationName(animationsToFollow->skeletonAnimation->AnimationName());
  own->timeScale = animationsToFollow->GetTimeScale();
  // Comes after animationsFollowing is set, since Follower() hands that out.
  animationsToFollow->RegisterFollower(this);
  registered = true;
}

void AnimationFollower::OnFrame() {
  if (!registered) RegisterFollower();
}
