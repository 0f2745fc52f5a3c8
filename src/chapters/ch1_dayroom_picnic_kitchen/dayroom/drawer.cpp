/*
 * Lets the boy reach into the drawer once and shows it from above, with larvae crawling about
 * inside. Each larva steers itself frame by frame towards a random target, and draws a new one
 * when it arrives, meets an obstacle or has been under way too long. Its timers, heading and
 * position are its own; only the depth counter is shared among them.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/aquarium.h"
#include "engine/physics/physics.h"

// Once is enough for him.
class item_1_03_Drawer : public AItem {
 public:
  void RegisterItem() override {
    // A refusal does not use the drawer up, because only TargetSequenceCoroutine disables it.
    onTarget.Add(this, [this] { RunLocked(IsHoldingAquarium() ? RefuseWithFullHands() : TargetSequenceCoroutine()); });
  }

 private:
  Sequence TargetSequenceCoroutine() {
    co_await BoyPlays("drawer_reach");
    EnterSubroom("Subroom_Drawer");
    Disable();
  }
};
REGISTER(item_1_03_Drawer, AItem);

// The drawer from above, with the larvae in it.
class scene_1_03A_Drawer : public DrawerCloseUp {};
REGISTER(scene_1_03A_Drawer, DrawerCloseUp);

class item_1_03A_ReturnFromDrawer : public ReturnItem {};
REGISTER(item_1_03A_ReturnFromDrawer, ReturnItem);

// Crawls from one chance spot of the drawer to the next. It rests when it has been too long on the way, and turns from
// what it meets.
class mono_1_03A_Larva : public Component {
 public:
  void OnStart() override {
    position = object->Position();
    // The first larva gets 0, the second -0.025, the third -0.05. The counter is static and is not
    // reset here, so it goes on falling with every larva started.
    posZ = std::exchange(z, z - 0.025f);
    animations = object->Get<AnimationsFramework>();
    animations->LookForSkeletonAnimation();
    object->SetLocalScale(Vec3(Random::Range(0.4f, 0.6f)));
    const float grey = Random::Range(0.7f, 1);
    animations->skeletonAnimation->color = {grey, grey, grey, 1};
    speed = Random::Range(1.5f, 2.5f);
    animations->Loop("walk");
    ResetCoefficients();
  }

  void OnFrame() override {
    timeToRandom -= Time::Delta();
    if (timeToRandom < 0) Rest();
    timeToWait -= Time::Delta();
    // The walking timer runs on during a rest, but it was reset to at least 2 seconds and a rest
    // lasts at most 1.5, so some crawling always comes between two rests.
    if (timeToWait > 0) return;

    const Vec3 dir = Normalized(target - position);
    const float wriggle = 0.2f * std::sin(static_cast<float>(Time::Now()) * speed);
    // It turns by a share of the remaining angle: at speed 2 and a frame of 0.02 seconds that is
    // 0.08 of it. The wriggle is added on top, so it never heads quite straight.
    angle = LerpAngle(angle, AngleOf(dir), Time::Delta() * 2 * speed) + wriggle;
    object->SetRotation(angle);
    Crawl(dir);
  }

 private:
  static constexpr float kDrawerX = 100;
  static constexpr float kSlowsWithin = 0.6f;
  static constexpr LayerMask kObstacles = MaskOf(0) | MaskOf(30);

  void ResetCoefficients() {
    target = {kDrawerX + Random::Range(-9, 9), Random::Range(-5, 4), -1};
    timeToRandom = Random::Range(2, 3);
  }

  void Rest() {
    ResetCoefficients();
    timeToWait = Random::Range(0.5f, 1.5f);
    // Slows the legs for the rest. The first Crawl afterwards sets the pace anew.
    animations->SetTimeScale(0.25f);
  }

  void Crawl(Vec2 dir) {
    const float distance = Globals::Vector3DistanceXY(position, target);
    // At 0.3 from the target the pace is 0.3 / 0.6 + 0.1 = 0.6. The added 0.1 keeps it from
    // creeping ever more slowly without arriving.
    const float pace = distance >= kSlowsWithin ? 1 : distance / kSlowsWithin + 0.1f;
    animations->SetTimeScale((1.2f - pace + speed) * 0.5f);

    // The pace never exceeds 1.1, so this is the longest step possible in the frame, and the ray
    // looks at least as far as the larva can move.
    const float reach = speed * 1.1f * Time::Delta();
    if (distance < reach || IsBlocked(dir, reach)) return ResetCoefficients();
    position = Vec3(Vec2(position) + dir * pace * speed * Time::Delta(), posZ);
    object->SetPosition(position);
  }

  bool IsBlocked(Vec2 dir, float reach) const {
    const auto hit = Physics::Ray(object->Position(), Normalized(dir), reach, kObstacles);
    // The ray starts within the larva, so a hit on its own collider does not count.
    return hit && hit->collider->object != object;
  }

  // The depth of the next larva to start, so that no two flicker through each other.
  static inline float z = 0;

  float angle = 0;
  float speed = 0;
  Vec3 position{}, target{};
  Ref<AnimationsFramework> animations;
  float posZ = 0;
  float timeToRandom = 0;
  float timeToWait = 0;
};
REGISTER(mono_1_03A_Larva, Component);
