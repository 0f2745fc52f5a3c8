#include "chapters/chapter.h"
#include "core/items/weed_bone.h"
#include "engine/render/camera.h"
#include "engine/skeleton/bone_handle.h"
#include "presentation/effects/air_bubbles.h"

// What keeps the flooded sewer alive around him: shoals that drift from place to place, the fish in them, weed that
// sways and parts as he passes, rubbish that bobs and spins in his wake, and bubbles rising from the silt.

namespace {

constexpr float kRadiansToDegrees = 57.295776f;

// The names "Fish1", "Fish2", ... until one is missing.
std::vector<Ref<Object>> Numbered(Ref<Object> parent, std::string_view stem) {
  std::vector<Ref<Object>> found;
  if (!parent) return found;
  for (int i = 1;; ++i) {
    const Ref<Object> child = parent->FindChild(fmt::format("{}{}", stem, i));
    if (!child) return found;
    found.push_back(child);
  }
}

}  // namespace

class mono_3_01_Fish;

// A shoal: now and then it swims off to one of its points, a unit a second.
class mono_3_01_Fishes : public Component {
 public:
  static constexpr float kThinkEvery = 1;
  static constexpr int kChanceToSetOff = 30;

  std::vector<Ref<mono_3_01_Fish>> fishes;
  // Its own place first, which it never goes back to.
  std::vector<Vec2> targets;
  float time = 0;
  Ref<MoveTo> moveTo;

  void OnCreate() override;
  void OnFrame() override {
    time += Time::Delta();
    if (time <= kThinkEvery) return;
    time = 0;
    if (Random::Index(100) >= kChanceToSetOff) return;
    const int index = Random::Index(static_cast<int>(targets.size()));
    if (index != 0) StartMoveTo(targets[index]);
  }

  void StartMoveTo(Vec2 target) {
    const float distance = glm::distance(Vec2(object->Position()), target);
    moveTo->StartMove(target, distance, {.canBeCancelledByClick = false, .firstHalfProgressMultiplier = 1});
  }
};
REGISTER(mono_3_01_Fishes, Component);

// One fish of a shoal: it keeps its place in it, bobbing, and faces the way it goes.
class mono_3_01_Fish : public Component {
 public:
  Vec3 flockOffset{0};
  Vec3 offset{0};
  float time = 0;
  float oldX = 0;
  float floating = 0.14f;

  void OnStart() override {
    flockOffset = object->Position() - object->Parent()->Position();
    oldX = object->Position().x;
  }
  void OnFrame() override {
    time += Time::Delta();
    const float phase = flockOffset.x / 0.6f;
    offset = Vec3(floating * std::sin(time + phase), floating * std::sin(phase + 1.3f * time), 0);
    object->SetPosition(object->Parent()->Position() + flockOffset + offset);
    const Vec3 scale = object->LocalScale();
    object->SetLocalScale(Vec3(object->Position().x < oldX ? -1.f : 1.f, scale.y, scale.z));
    oldX = object->Position().x;
  }
};
DESCRIBE(mono_3_01_Fish, Component) { FIELD(floating); }

void mono_3_01_Fishes::OnCreate() {
  moveTo = object->Get<MoveTo>();
  for (const Ref<Object>& fish : Numbered(object, "Fish")) fishes.push_back(fish->Get<mono_3_01_Fish>());
  targets.push_back(object->Position());
  for (const Ref<Object>& helper : Numbered(object->FindChild("Helpers"), "Helper"))
    targets.push_back(helper->Position());
}

// A weed on a chain of bones, "bone", "bone2", ... below "Bones-Root/root", that sways while it is in sight. Out of
// sight its links let go of the skeleton, which then stands as drawn, and cost nothing.
class mono_3_01_Weed : public Component {
 public:
  static constexpr Vec2 kInSight{16, 12};

  std::vector<WeedBone> bones;
  float time = 0;

  void OnStart() override {
    Ref<Object> link = object->FindChild("Bones-Root/root");
    for (int i = 1; link; ++i) {
      link = link->FindChild(i == 1 ? "bone" : fmt::format("bone{}", i));
      if (link) bones.emplace_back(link);
    }
    if (const Ref<Object> top = object->FindChild("Bones-Root")) handles_ = top->GetAllBelow<BoneHandle>();
  }
  void OnFrame() override {
    time += Time::Delta();
    const Vec2 away = glm::abs(Vec2(Camera::Main()->object->Position() - object->Position()));
    const bool inSight = away.x < kInSight.x && away.y < kInSight.y;
    if (inSight != holding_) {
      holding_ = inSight;
      for (const Ref<BoneHandle>& handle : handles_) handle->SetEnabled(inSight);
    }
    if (!inSight) return;
    for (int i = 0; i < std::ssize(bones); ++i) {
      bones[i].UpdateRotation(i, time);
      bones[i].UpdatePosition(i);
    }
  }

 private:
  std::vector<Ref<BoneHandle>> handles_;
  bool holding_ = true;
};
REGISTER(mono_3_01_Weed, Component);

// Rubbish afloat: it bobs where it is, and when he goes by close it turns over in his wake, slower and slower.
class mono_3_01_SwimingThing : public Component {
 public:
  static constexpr float kTouchReach = 2;
  static constexpr float kSpinPerUnit = 0.015f;

  float floatingDistance = 0.1f;
  bool canBeTouchByGlimkin = true;
  float time = 0;
  Vec3 startPosition{0};
  Vec3 floatingOffset{0};
  Vec3 gkPosOld{0};
  // Its turn about the view axis, in radians.
  Vec3 rotation{0};
  float rotSpeed = 0;
  float displacement = 0;

  void OnStart() override {
    startPosition = object->Position();
    rotation.z = object->LocalRotation() / kRadiansToDegrees;
    if (canBeTouchByGlimkin && Boy()) gkPosOld = Boy()->object->Position();
    displacement = startPosition.x / 0.8f;
  }
  void OnFrame() override {
    time += Time::Delta();
    floatingOffset = Vec3(floatingDistance * std::sin(time + displacement),
                          floatingDistance * std::sin(1.3f * time + displacement), 0);
    object->SetPosition(startPosition + floatingOffset);
    if (!canBeTouchByGlimkin || !Boy()) return;
    const Vec3 him = Boy()->object->Position();
    const float d = Globals::Vector3DistanceXY(startPosition, him);
    if (d < kTouchReach) {
      const float x = object->Position().x;
      if (him.x > x && gkPosOld.x < x) rotSpeed = kSpinPerUnit * d;
      if (him.x < x && gkPosOld.x > x) rotSpeed = -kSpinPerUnit * d;
    }
    rotSpeed *= 1 - Time::Delta();
    rotation.z += rotSpeed;
    object->SetLocalRotation(rotation.z * kRadiansToDegrees);
    gkPosOld = him;
  }
};

// A vent in the silt that lets a bubble go now and then, while he is near enough to see it.
class mono_3_01_RandomAirBubble : public Component {
 public:
  static constexpr float kSeenWithin = 16;

  // The least and the most that its bubbles rise.
  Vec2 distanceY{1.5f, 4};
  float dX = 0;
  float multiplyScale = 1;

  void OnStart() override { Run(RandomThisBubbleSequenceCoroutine()); }

 private:
  Sequence RandomThisBubbleSequenceCoroutine() {
    co_await RandomSeconds(1, 3);
    while (true) {
      if (Boy() && Distance(Boy()->object, object) > kSeenWithin) {
        co_await Seconds(2);
      } else {
        AirBubblesManager::CreateBubble(
            object->Position(),
            {.dx = dX, .d = Random::Range(distanceY.x, distanceY.y), .zOffset = 0.05f, .scale = multiplyScale});
      }
      co_await RandomSeconds(2, 10);
    }
  }
};
DESCRIBE(mono_3_01_RandomAirBubble, Component) {
  FIELD(distanceY);
  FIELD(dX);
  FIELD(multiplyScale);
}
DESCRIBE(mono_3_01_SwimingThing, Component) {
  FIELD(floatingDistance);
  FIELD(canBeTouchByGlimkin);
}
