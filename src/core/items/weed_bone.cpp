#include "core/items/weed_bone.h"

#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"

DESCRIBE(MoveThrough, Component) {
  FIELD(objectToObserve);
  FIELD(maxDistance);
}

namespace {

constexpr float kPushTime = 4;
// Shares of a push: where it is strongest, and from where another may replace it.
constexpr float kPeak = 0.3f;
constexpr float kNearlyOver = 0.9f;
// Of a link's length.
constexpr float kMostAside = 1.f / 3;

}  // namespace

void MoveThrough::OnStart() {
  if (!objectToObserve && Globals::glimkin) objectToObserve = Globals::glimkin->object;
  if (objectToObserve) xOld_ = objectToObserve->Position().x;
}

void MoveThrough::OnFrame() {
  if (!Globals::glimkin || !objectToObserve) return;
  const Vec2 own = object->Position();
  const Vec2 passer = objectToObserve->Position();
  rightCross = xOld_ < own.x && own.x < passer.x;
  leftCross = passer.x < own.x && own.x < xOld_;
  crossStrenght = rightCross || leftCross ? Clamp01(1 - glm::distance(own, passer) / maxDistance) : 0;
  xOld_ = passer.x;
}

WeedBone::WeedBone(Ref<Object> bone)
    : bone_(bone), moveThrough(bone->Find<MoveThrough>()), startPosition(bone->LocalPosition()) {}

void WeedBone::UpdateRotation(int i, float time) const {
  const Vec3 place = bone_->Position();
  const auto link = static_cast<float>(i);
  const float sway = (8 * link + 5) * std::sin(time - 0.8f * kPi * link + place.x * place.y / 5);
  bone_->SetLocalRotation((i == 0 ? 90.f : 0.f) + sway);
}

void WeedBone::UpdatePosition(int i) {
  const float force = i > 0 ? CalculateForce() : 0;
  // Sideways as the world sees it, whichever way the links below have turned. A link on a chain goes aside by at most
  // a third of its length, so that the push bends the weed and never parts it from the link below.
  const Vec2 aside(force * push_, 0);
  const Ref<Object> parent = bone_->Parent();
  Vec2 offset = parent ? parent->ToWorld().Inverse().Direction(aside) : aside;
  const float most = kMostAside * glm::length(Vec2(startPosition));
  if (parent && glm::length(offset) > most) offset *= most / glm::length(offset);
  bone_->SetLocalPosition(startPosition + Vec3(offset, 0));
}

float WeedBone::CalculateForce() {
  const bool canBePushed = moveThrough && (forceProgress < 0 || forceProgress > kNearlyOver);
  if (canBePushed && (moveThrough->leftCross || moveThrough->rightCross)) {
    push_ = moveThrough->leftCross ? -moveThrough->crossStrenght : moveThrough->crossStrenght;
    forceProgress = 0;
  }
  if (forceProgress < 0) return 0;
  if (Globals::IncrementProgress(forceProgress, kPushTime)) {
    forceProgress = -1;
    return 0;
  }
  if (forceProgress < kPeak) return std::sin(forceProgress / kPeak * kPi / 2);
  return (std::cos((forceProgress - kPeak) / (1 - kPeak) * kPi) + 1) / 2;
}
