/*
 * Works out, one axis at a time, how far the camera should be shifted to follow the protagonist's
 * head. The base class does the stepping and asks its X and Y subclasses for the offset to write,
 * the target and the speed. The result lands in `cameraOffsetFollowing` of the CameraMovement on
 * the same object, which must therefore exist.
 */
#include "core/camera/camera_following.h"

#include "core/camera/camera_movement.h"
#include "core/player/glimkin.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/platform/application.h"
#include "engine/world/describe.h"
#include "engine/world/object_builder.h"

DESCRIBE(CameraFollowing, Component) {
  FIELD(blockFollowing);
  type.DontStore();
}

DESCRIBE(CameraFollowingX, CameraFollowing) {
  FIELD(leftMargin);
  FIELD(rightMargin);
  FIELD(keepsRightEdgeOnNarrowScreens);
  FIELD(followingSpeedX);
  FIELD(followingLeverX);
  FIELD(offsetX);
}

DESCRIBE(CameraFollowingY, CameraFollowing) {
  FIELD(topMargin);
  FIELD(bottomMargin);
  FIELD(followingSpeedY);
  FIELD(followingLeverY);
  FIELD(followingOffsetY);
}

namespace {

// At his usual pace the camera then trails him by under three units.
constexpr float kUsualSpeed = 1.5f;

// Unlike std::clamp it bears margins that a level has moved past each other.
float Within(float value, float lowest, float highest) { return value < lowest ? lowest : std::min(value, highest); }

// Null while there is no protagonist; the offset then keeps its last value.
Ref<Object> Head() { return Globals::glimkin ? Globals::glimkin->GetHeadHelper() : nullptr; }

}  // namespace

// camera: {x: [-8, 8], y: [0, 5], speed: 2}
SHORTHAND(camera) {
  value.AllowOnly({"x", "y", "speed"});
  const float speed = value.Find("speed") ? value["speed"].Float() : kUsualSpeed;
  builder.object->FindOrAdd<CameraMovement>();
  // An axis without a range gets no follower here, while `speed` serves both axes.
  if (const DataNode* range = value.Find("x")) {
    const Ref<CameraFollowingX> following = builder.object->FindOrAdd<CameraFollowingX>();
    following->leftMargin = range->AsVec2()[0];
    following->rightMargin = range->AsVec2()[1];
    following->followingSpeedX = speed;
  }
  if (const DataNode* range = value.Find("y")) {
    const Ref<CameraFollowingY> following = builder.object->FindOrAdd<CameraFollowingY>();
    following->topMargin = range->AsVec2()[0];
    following->bottomMargin = range->AsVec2()[1];
    following->followingSpeedY = speed;
  }
}

void CameraFollowing::ResetFollowing() {
  // Works even while following is blocked, unlike the eased update.
  if (Head()) Offset() = Target(Head()->Position());
}

void CameraFollowing::UpdateCameraFollowing() {
  if (!blockFollowing && Head()) Offset() = Globals::FloatInterpolation(Offset(), Target(Head()->Position()), Speed());
}

void CameraFollowingX::OnCreate() {
  const float aspect = Screen::Aspect();
  if (aspect >= SubGameScene::kWideScreen) return;
  // A narrower screen needs a larger orthographic size, and the margins grow by the difference:
  // one unit more turns -12 and 12 into -13 and 13.
  const float widening = SubGameScene::CalculateOrthographicSize(aspect) - SubGameScene::kCameraSize;
  leftMargin -= widening;
  rightMargin += widening;

  if (!keepsRightEdgeOnNarrowScreens) return;
  // A 4:3 screen (1.33) gets -3 and a 16:10 one (1.6) gets -1. From 1.61 up, the widened left
  // margin stays.
  if (aspect < 1.61f) leftMargin = aspect < 1.4f ? -3 : -1;
  rightMargin = 0;
}

float CameraFollowingX::NarrowPositionX(float px) const {
  // The margins come last and so bound `offsetX` too: a lever of 0.5, an offset of 1 and a head at
  // 6 give 4 before they apply.
  return Within(followingLeverX * px + offsetX, leftMargin, rightMargin);
}

float& CameraFollowingX::Offset() const { return object->Get<CameraMovement>()->cameraOffsetFollowing.x; }

float CameraFollowingX::Target(Vec2 head) const {
  // The head is measured from the subroom's own camera place: at 105, with that place at 100, it
  // counts as 5.
  return NarrowPositionX(head.x - object->Get<SubGameScene>()->cameraPosition.x);
}

float CameraFollowingY::NarrowPositionY(float py) const {
  return Within(followingLeverY * py + followingOffsetY, topMargin, bottomMargin);
}

float& CameraFollowingY::Offset() const { return object->Get<CameraMovement>()->cameraOffsetFollowing.y; }

void CameraFollowingY::SetTargetFollowingOffsetY(float target) {
  progressFollowingOffsetY = 0;
  targetFollowingOffsetY = target;
  startFollowingOffsetY = followingOffsetY;
}
