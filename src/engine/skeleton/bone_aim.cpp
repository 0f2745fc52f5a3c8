#include "engine/skeleton/skeleton.h"
#include "engine/world/describe.h"
#include "engine/world/object.h"

// Beside a skeleton: turns a child of its root bone after another object. Where that object stands at the start, the
// bone is as drawn.
class BoneAim : public Component {
 public:
  std::string bone;
  Ref<Object> target;
  // The bone also grows and shrinks with the distance.
  bool stretch = false;

  void OnStart() override {
    skeleton_ = object->Get<Skeleton>();
    index_ = skeleton_->BoneIndex(bone);
    atRest_ = ToTarget();
  }

  void OnLateFrame() override {
    const Vec2 now = ToTarget();
    Skeleton::BoneOverride place{.rotation = DeltaAngle(AngleOf(atRest_), AngleOf(now))};
    if (stretch) place.scale = Vec2(glm::length(now) / glm::length(atRest_));
    skeleton_->OverrideBone(index_, place);
  }

 private:
  Vec2 ToTarget() const {
    return object->ToWorld().Inverse().Point(target->Position()) - skeleton_->GetRig()->PinOffset(index_);
  }

  Ref<Skeleton> skeleton_;
  int index_ = 0;
  Vec2 atRest_{};
};
DESCRIBE(BoneAim, Component) {
  FIELD(bone);
  FIELD(target);
  FIELD(stretch);
}
