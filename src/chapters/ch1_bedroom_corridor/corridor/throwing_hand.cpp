/*
 * Stages a hand's throw of the boy: the hand holds him and throws, he flies in an arc to the right
 * door with a shadow below, hits the floor and stands up. FlyToRightDoor turns his itemZ off, and
 * it is GetUp that turns it on again, so a throw has to run through to GetUp. The walk's own
 * scaling is off only for the length of the flight, which sets his size itself.
 */
#include "chapters/ch1_bedroom_corridor/corridor/throwing_hand.h"

// Slides along the floor below him while he flies.
class item_1_02_GlimkinShadow_A : public AItem {
 public:
  void SetNewPosition(Vec3 position) const { object->SetPosition(position); }
};
REGISTER(item_1_02_GlimkinShadow_A, AItem);

namespace {

constexpr float kFlightSecondsPerUnit = 0.05f;
constexpr float kShadowZ = -5;

// The minus on x mirrors him: a size of 1.5 gives (-1.5, 1.5, 1).
void SetGlimkinScale(float s) { Boy()->object->SetLocalScale(Vec3(-s, s, 1)); }

}  // namespace

void ThrowingHand::BreakFloor() const {
  for (const std::string_view boards : {"skel_1_02_floor", "skel_1_02_floor_front"}) {
    if (meshes.Contains(boards)) meshes[boards]->Get<AnimationsFramework>()->Once("comes");
  }
}

Sequence ThrowingHand::HoldAndThrow() {
  Boy()->Hide();
  animations->Loop("hold_glimkin_loop");
  co_await Seconds(2);
  co_await animations->Play("throw_glimkin");
}

Vec2 ThrowingHand::RightDoorPosition() const {
  const Ref<Object>* helper = scene->globalHelpers.Find("RightDoorHelper");
  // Without the helper the flight would aim at the origin.
  return helper ? Vec2((*helper)->Position()) : Vec2{};
}

Sequence ThrowingHand::FlyToRightDoor() {
  const Ref<Object> boy = Boy()->object;
  const auto shadow = scene->Item<item_1_02_GlimkinShadow_A>();
  // Both are read before the flight moves and scales him, as the shadow and the first half of the
  // arc start from them.
  const float glimkinStartShadowY = boy->Position().y;
  const float startFlyScale = boy->LocalScale().y;
  const Vec2 start = helpers["GlimkinThrowHelper"]->Position(), door = RightDoorPosition();

  AGlimkin::MoveWalk.updatingScale = false;
  boy->Get<itemZ>()->SetEnabled(false);
  boy->SetRotation(0);
  Boy()->Face(Glimkin::kLeft);
  Boy()->Show();
  Boy()->animations->LoopFromStartPose("fly");
  shadow->Show();

  // The time follows the distance from the hand, though the path starts at the helper: 20 units
  // take 20 * 0.05 = 1 second.
  co_await Over(glm::distance(Vec2(object->Position()), door) * kFlightSecondsPerUnit, [=, this](float progress) {
    // The sine lifts him by one unit halfway and by nothing at either end, so he still lands
    // exactly at the door.
    boy->SetPosition(Lerp(start, door, progress) + Vec2(0, std::sin(progress * kPi)));
    shadow->SetNewPosition({boy->Position().x, Lerp(glimkinStartShadowY, door.y, progress), kShadowZ});
    // Both halves meet at the maximum, so his size never jumps. With the default sizes, progress
    // 0.75 gives the midpoint of 1.5 and 1.34, which is 1.42.
    SetGlimkinScale(progress <= 0.5f ? Lerp(startFlyScale, maximumPointFlyScale, 2 * progress)
                                     : Lerp(maximumPointFlyScale, endFlyScale, 2 * progress - 1));
  });
  shadow->Hide();
  AGlimkin::MoveWalk.updatingScale = true;
}

Sequence ThrowingHand::HitFloor() {
  Shake(0.05f, 0.6f);
  co_await Boy()->animations->PlayFromStartPose("fly_hit");
}

Sequence ThrowingHand::GetUp() {
  Boy()->object->Get<itemZ>()->SetEnabled(true);
  co_await BoyActs("fly_stand");
}

DESCRIBE(ThrowingHand, AItem) {
  FIELD(maximumPointFlyScale);
  FIELD(endFlyScale);
}
