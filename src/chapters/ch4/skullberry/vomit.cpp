/*
 * Flies the skullberry's ball of pulp and passes its hits on to what it meets. The skullberry sets
 * `dir`, of length one, before it changes the ball to FlyToTarget; the flight then moves and
 * swells the ball each frame and asks CheckFlyCollisions whether to stop. That looks at targets
 * first, through HitTarget, then at his head, then at the edges of the room. A stopped ball
 * splashes and goes back to Hidden, while a hit on his head starts his death alongside. The net,
 * pot, bathtub and obstacle below play their own answer to a hit.
 */
#include "chapters/ch4/skullberry/vomit.h"

#include <cmath>
#include <numbers>

#include "chapters/ch4/skullberry/barrel.h"
#include "chapters/ch4/skullberry/barrel_closeup.h"
#include "chapters/ch4/skullberry/moth_dog.h"
#include "engine/physics/physics.h"

namespace {

using Devirez = npc_4_04B_Devirez::State;
using Barrel = item_4_04B_Barrel::State;
using Can = item_4_04B_WateringCan::State;

// The barrel and the can are looked for when they are hit, so that a room without them still flies balls.
template <class T>
Ref<T> ItemIn(Ref<SubGameScene> scene, std::string_view name) {
  // Null when the room has no such item, so callers test the result before they use it.
  return scene->items.Contains(name) ? scene->Item<T>(name) : nullptr;
}

constexpr float kDegrees = 57.295776f;
// Units a second, which holds because `dir` has length one.
constexpr float kSpeed = 10;
// Depths at which the ball is placed: in flight, and when it splashes on the obstacle or on the
// cocooned can. Splashes elsewhere keep the flight's depth.
constexpr float kFlightZ = -5;
constexpr float kObstacleZ = -6.2f;
constexpr float kCocoonZ = -4;
// It swells to 0.9 in the first fifth of a second, and on to 1.7 over two seconds.
constexpr float kSwellTime = 0.2f;
constexpr float kGrowTime = 2;
constexpr float kSwell = 0.9f;
constexpr float kGrow = 0.8f;
// What a ball meets is looked for this far behind it, on the targets' layer.
constexpr float kRayLength = 0.1f;
constexpr int kTargetsLayer = 22;
// Nearer than this to his head it kills him.
constexpr float kHitDistance = 1.5f;
// It splashes beyond these, and vanishes beyond the next.
constexpr float kSplashX = 20;
// There is no constant for the lower edge: it is the height of "VomitGroundHelper".
constexpr float kSplashTop = 17;
constexpr float kVanishX = 25;
constexpr float kVanishY = 20;
constexpr float kSplashShake = 0.06f;
constexpr float kSplashShakeTime = 0.32f;
// A body that it hits falls to the height of the soil's "VomitFallHelper", and the camera follows him down to the
// height of "DeathCameraHelper".
constexpr float kFallTimePerUnit = 0.08f;

bool InMainRoom() { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }

}  // namespace

void item_4_04B_Vomit::AwakeItem() {
  dir = {};
  thrill = false;
  isKillingGlimkin = false;
  // The mouth stays where it is while the ball flies.
  transformHelper = helpers["TransformHelper"];
  // Taken out from under the ball, which would otherwise carry it along: each flight starts from
  // this helper, and the skullberry measures its aim from it.
  transformHelper->SetParent(object->Parent());
}

void item_4_04B_Vomit::RegisterItem() {
  devirez = scene->Npc<npc_4_04B_Devirez>("Devirez");
  barrel = ItemIn<item_4_04B_Barrel>(scene, "Barrel");
  hangingPot = scene->Item<item_4_04B_HangingPot>("HangingPot");
  // Without a flight under way the ball is out of sight.
  ChangeState(State::Hidden);
}

void item_4_04B_Vomit::Hidden_Enter() {
  Hide();
  animations->StopAnimations();
}

Sequence item_4_04B_Vomit::FlyToTarget_Enter() {
  object->SetPosition(Globals::Vector3WithZ(transformHelper->Position(), kFlightZ));
  // The half turn makes the ball's own x axis point back along its path. Flying left, `dir` is
  // (-1, 0), the angle is 180 and the rotation 360, so the axis points right. CheckFlyCollisions
  // relies on this for its ray.
  object->SetRotation(std::atan2(dir.y, dir.x) * kDegrees + 180);
  Show();
  animations->SetStartPose();
  animations->Loop("fly" + std::to_string(1 + Random::Index(3)));
  float p = 0;
  float p2 = 0;
  // No size for the first frame, so the ball does not flash up at the size left by the last
  // flight.
  object->SetLocalScale(Vec2(0));
  co_await NextFrame();

  while (true) {
    object->SetPosition(object->Position() + dir * Time::Delta() * kSpeed);
    Globals::IncrementProgress(p, kSwellTime);
    Globals::IncrementProgress(p2, kGrowTime);
    // The sine swells fast and then eases off, while the square grows slowly at first. After 0.2
    // seconds the size is 0.008 + 0.9, after one second 0.2 + 0.9 = 1.1, and after two 1.7.
    object->SetLocalScale(Vec2(kGrow * p2 * p2 + kSwell * std::sin(p * std::numbers::pi_v<float> / 2)));
    if (CheckFlyCollisions()) break;
    const Vec3 at = object->Position();
    if (std::abs(at.x) >= kVanishX || std::abs(at.y) >= kVanishY) {
      ChangeState(State::Hidden);
      co_return;
    }
    co_await NextFrame();
  }

  if (thrill) Shake(kSplashShake, kSplashShakeTime);
  // Awaited before hiding, so that the splash is seen to its end.
  co_await animations->Play("splash");
  ChangeState(State::Hidden);
}

// Returns true when the flight is over. Targets come before the head, so something that stops the
// ball shields him in that frame.
bool item_4_04B_Vomit::CheckFlyCollisions() {
  const Vec3 at = object->Position();
  // Targets are looked for only while the main room is the current one; the head and the edges are
  // tested in either case.
  if (InMainRoom()) {
    const float a = object->Rotation() / kDegrees;
    // The rotation points backwards, so this short ray runs from the ball over the way it has just
    // come.
    const std::optional<RayHit2D> hit =
        Physics::Ray(Vec2(at), Vec2(std::cos(a), std::sin(a)), kRayLength, MaskOf(kTargetsLayer));
    if (hit && hit->collider) {
      const Ref<Object> parent = hit->collider->object->Parent();
      // Rules go by the collider's parent; one with a navigation map is no target. If HitTarget
      // declines, the tests below still run.
      if (parent && !parent->Find<NavigationMap>() && HitTarget(parent, hit->collider->object, hit->point)) return true;
    }
  }

  const Ref<Object> head = Boy()->GetHeadHelper();
  // Measured without depth, since the ball flies at a depth of its own.
  if (Globals::Vector3DistanceXY(head->Position(), at) < kHitDistance) {
    // Taking the faucet's tap he is bent out of the way.
    if (Boy()->ShownAnimations()->Playing() == "tap_take") return false;
    // Moved onto the head so that the splash shows there, still at the ball's depth.
    object->SetPosition(Globals::Vector3WithZ(head->Position(), at.z));
    // Not awaited: the ball splashes while he falls.
    RunLocked(KillGlimkinSequenceCoroutine());
    thrill = true;
    return true;
  }
  if (std::abs(at.x) > kSplashX || at.y > kSplashTop ||
      at.y < scene->globalHelpers["VomitGroundHelper"]->Position().y) {
    thrill = true;
    return true;
  }
  return false;
}

// The rules by what was hit: the name of the collider's parent, and for the barrel the collider's own. True when the
// ball splashes there.
bool item_4_04B_Vomit::HitTarget(Ref<Object> target, Ref<Object> collider, Vec2 point) {
  const std::string& name = target->name;
  // Places the splash, says whether the screen shakes, and returns true so that a rule can return
  // it directly.
  const auto splashAt = [this](Vec3 where, bool shake) {
    object->SetPosition(where);
    thrill = shake;
    return true;
  };
  const float z = object->Position().z;
  if (name == "Obstacle") {
    scene->Item<item_4_04B_Obstacle>("Obstacle")->Hitted();
    // Splashes at the point of contact, where most other targets have a fixed place for it.
    object->SetPosition(Vec3(point, kObstacleZ));
    return true;
  }
  if (name == "Barrel" && barrel) {
    const std::string& part = collider->name;
    const auto helper = [this](const char* helperName) {
      return Globals::Vector3WithZ(barrel->helpers[helperName]->Position(), object->Position().z);
    };
    // In these two states only the parts named here stop the ball; with any other part or state it
    // flies on.
    if (barrel->IsIn(Barrel::HangOnTheNet)) {
      if (part == "ColliderBarrel") {
        barrel->BarrelHittedEvent();
        return splashAt(helper("BarrelNetHelper"), true);
      }
      if (part == "ColliderNet") {
        // Hitting the net drops the barrel, and the trampoline's condition decides which of the
        // two falls follows.
        barrel->ChangeState(barrel->trampolineDamaged ? Barrel::Fall2 : Barrel::Fall1);
        return splashAt(helper("WebHelper"), false);
      }
      if (part == "ColliderTrampoline") {
        barrel->TrampolineHittedEvent(2);
        return splashAt(helper("BarrelTrampolineHelper"), false);
      }
    } else if (barrel->IsIn(Barrel::OnTheTrampoline) && part == "ColliderTrampoline") {
      barrel->TrampolineHittedEvent(1);
      return splashAt(helper("BarrelTrampolineHelper"), true);
    }
  }
  if (name == "Bathtub") {
    scene->Item<item_4_04B_Bathtub>("Bathtub")->Hitted();
    // The tub sends the ball straight down instead of stopping it. For (0, -1) the angle is -90,
    // and with the half turn of the launch that makes 90, so the ray still looks behind. Returning
    // false keeps the flight going.
    object->SetRotation(90);
    dir = Vec3(0, -1, 0);
    thrill = true;
    return false;
  }
  if (name == "Net") {
    scene->Item<item_4_04B_Net>("Net")->Hitted();
    thrill = false;
    return true;
  }
  if (name == "HangingPot") {
    hangingPot->Hitted();
    return splashAt(Globals::Vector3WithZ(hangingPot->helpers["VomitCollisionHelper"]->Position(), z), true);
  }
  // Hit only while alive; in other states the ball passes through.
  if (name == "Devirez" && devirez->IsIn(Devirez::Live)) {
    devirez->ChangeState(Devirez::Dead);
    return splashAt(Globals::Vector3WithZ(devirez->object->Position(), z), true);
  }
  if (name == "WateringCan") {
    const Ref<item_4_04B_WateringCan> can = ItemIn<item_4_04B_WateringCan>(scene, "WateringCan");
    // The change of state also means that a later ball passes the can by.
    if (can && can->IsIn(Can::Cocoon)) {
      can->ChangeState(Can::CocoonVomited);
      return splashAt(Globals::Vector3WithZ(can->object->Position(), kCocoonZ), true);
    }
  }
  return false;
}

// A ball in his face: he drops to the soil, and dies there.
Sequence item_4_04B_Vomit::KillGlimkinSequenceCoroutine() {
  isKillingGlimkin = true;
  co_await NextFrame();
  // His death and the game over come from this animation event, not from the end of the coroutine,
  // so the callback must be in place before "death_start" plays.
  Boy()->ShownAnimations()->AddEventCallback("death_vomit", this, &item_4_04B_Vomit::DeathEvent);
  if (devirez->IsIn(Devirez::Live)) devirez->ChangeState(Devirez::Fear);
  Boy()->StopMove();
  BoyLoops("fall");
  Boy()->object->SetRotation(0);
  const Vec3 him = Boy()->object->Position();
  // Straight below him: only the height changes. A drop of 5 units takes 5 * 0.08 = 0.4 seconds.
  const Vec3 target(him.x, scene->globalHelpers["VomitFallHelper"]->Position().y, him.z);
  const float time = Globals::Vector3DistanceXY(him, target) * kFallTimePerUnit;
  Boy()->object->Get<MoveTo>()->StartMove(Vec2(target), time);
  // Following is switched off first, so that it does not pull against the camera's own move, which
  // takes as long as the fall.
  scene->cameraFollowingX->DisableFollowing();
  scene->cameraFollowingY->DisableFollowing();
  scene->MoveCamera(Vec3(target.x, scene->globalHelpers["DeathCameraHelper"]->Position().y, target.z), time);
  co_await Seconds(time);
  BoyRests();
  co_await BoyPlays("death_start");
  BoyLoops("death_loop");
  isKillingGlimkin = false;
}

void item_4_04B_Vomit::DeathEvent() {
  Boy()->dead = true;
  Boy()->StartGameOver();
}

void item_4_04B_Net::RegisterItem() { animations->Loop("idle"); }

void item_4_04B_Net::Hitted() {
  // The net answers to its first hit only.
  if (!hitted) Run(HittedSequenceCoroutine());
}

Sequence item_4_04B_Net::HittedSequenceCoroutine() {
  // Set before the animation, so that a second ball during it starts nothing, and a save made
  // meanwhile already counts the net as hit.
  hitted = true;
  co_await animations->Play("vomit");
  Disable();
}

void item_4_04B_Net::OnDeserialized() {
  if (hitted) RunRestoring(this, RestoreCoroutine());
}

// Plays the same animation speeded up, so that a loaded net ends as a hit one does; the normal
// speed is put back before it is disabled.
Sequence item_4_04B_Net::RestoreCoroutine() {
  SpeedUpAnimation();
  co_await animations->Play("vomit");
  SlowDownAnimation();
  Disable();
}

void item_4_04B_HangingPot::AwakeItem() {
  maskAnimations = object->Child("Mesh/skel_4_04B_hanging_pot_mask")->Get<AnimationsFramework>();
}

void item_4_04B_HangingPot::RegisterItem() {
  onSceneStart.Add(this, &item_4_04B_HangingPot::OnSceneStart);
  maskAnimations->LookForSkeletonAnimation();
  // The mask's picture stays off until SwitchPotEvent turns it on.
  maskAnimations->meshRenderer->SetEnabled(false);
  animations->Loop("main_idle");
}

void item_4_04B_HangingPot::SwitchPotEvent() {
  maskAnimations->LookForSkeletonAnimation();
  maskAnimations->meshRenderer->SetEnabled(true);
}

void item_4_04B_HangingPot::Hitted() { Run(HittedSequencecoroutine()); }

// Unlike the net, the pot keeps no record of a hit and goes back to its idle loop, ready for the
// next.
Sequence item_4_04B_HangingPot::HittedSequencecoroutine() {
  co_await animations->Play("vomit_hit");
  animations->Loop("main_idle");
}

void item_4_04B_Bathtub::RegisterItem() { animations->Loop("idle"); }

void item_4_04B_Bathtub::Hitted() { Run(HittedSequenceCoroutine()); }

Sequence item_4_04B_Bathtub::HittedSequenceCoroutine() {
  co_await animations->Play("hit");
  animations->Loop("idle");
  // The hint goes only after the hit has played out.
  ForgetHint("image_4_04B_hint04_bathtub_vomit");
}

void item_4_04B_Obstacle::RegisterItem() { animations->Loop("idle"); }

void item_4_04B_Obstacle::Hitted() { Run(HittedSequenceCoroutine()); }

Sequence item_4_04B_Obstacle::HittedSequenceCoroutine() {
  co_await animations->Play("hit");
  animations->Loop("idle");
}

DESCRIBE(item_4_04B_Vomit, AItem) {
  STATES(Hidden, FlyToTarget);
  FIELD(dir);
}
// Stored so that a net once hit is gone after a load too. The pot, bathtub and obstacle store
// nothing of their hits.
DESCRIBE(item_4_04B_Net, AItem) { STORED(hitted); }
REGISTER(item_4_04B_HangingPot, AItem);
REGISTER(item_4_04B_Bathtub, AItem);
REGISTER(item_4_04B_Obstacle, AItem);
