#include "chapters/chapter.h"
#include "engine/skeleton/bone_handle.h"

// The head of a dandelion, three levels below its plant. It nods in the wind, and swings when he brushes past.
class enviroment_1_04F_dandelion : public Component {
 public:
  // The half axes of its nodding, and how far it droops.
  float a = 0.08f, b = 0.02f, offsetY = 0.2f;

  void OnStart() override {
    const Ref<BoneHandle> driver = object->FindOrAdd<BoneHandle>();
    driver->boneName = "bone3";
    driver->mode = BoneHandle::Mode::Override;

    rootGameObject = object->Parent()->Parent()->Parent();
    positionGround = rootGameObject->Position();
    positionDandelion = object->Position();
    // Neighbours nod out of step.
    time = positionGround.x;
    for (float* measure : {&a, &b, &offsetY}) *measure *= object->LocalScale().x;
  }

  void OnPhysicsStep() override {
    time += Time::Delta();
    const Vec2 offset{a * std::cos(time), b * std::sin(time) - offsetY};
    const Vec2 gkPosition = Boy()->object->Position();
    UpdatePassX(gkPosition, positionGround);

    offsetIK.x = (offsetIK.x + force) * kDamping;
    offsetIK.y = (1 - std::cos(0.3f * kPi * offsetIK.x)) / 2;
    force *= kDamping;
    object->SetPosition(positionDandelion + offset - offsetIK);
    gkPositionOld = gkPosition;
  }

 private:
  static constexpr float kDamping = 0.98f;
  static constexpr float kStrongestPush = 0.21f;

  // The push begins as he crosses the root, and lasts while he walks on within a unit of it.
  void UpdatePassX(Vec2 gkPos, Vec2 gPos) {
    const float step = gkPos.x - gkPositionOld.x;
    const float direction = Sign(step);
    const float beyond = gkPos.x - gPos.x;
    const float distance = glm::distance(gkPos, gPos);
    if ((gkPositionOld.x - gPos.x) * direction < 0) activePassX = direction;

    if (std::abs(step) <= Time::Delta() || beyond * direction <= 0 || activePassX != direction || distance >= 1) {
      activePassX = 0;
      return;
    }
    const float push = force - 2 * beyond * std::abs(rootGameObject->LocalScale().x);
    force = std::sin((1 - distance) * kPi / 2) * std::clamp(push, -kStrongestPush, kStrongestPush);
  }

  Ref<Object> rootGameObject;
  Vec2 positionDandelion{}, positionGround{}, offsetIK{}, gkPositionOld{};
  float force = 0;
  float time = 0;
  float activePassX = 0;
};
DESCRIBE(enviroment_1_04F_dandelion, Component) {
  FIELD(a);
  FIELD(b);
  FIELD(offsetY);
}
