/*
 * Runs a fixed pool of bubbles that rise, pop and become free for the next request. CreateBubble
 * hands the first free one to StartBubble, which sets its look, size, speed and path; OnFrame then
 * shows it, moves it and starts Pop near the end of the path. `use` marks a bubble as taken from
 * its start until its pop animation has ended. The pool is static, so bubbles can be asked for
 * without holding the manager.
 */
#include "presentation/effects/air_bubbles.h"

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace {

// The share of its distance after which a bubble pops: with a distance of 2 it does so once it has
// risen more than 1.8.
constexpr float kPopsAtShare = 0.9f;

// A level's ceiling is its own, even where the object that it names is kept across levels.
[[maybe_unused]] const bool kForgetsTheCeilingWithItsLevel =
    (Levels::onUnloaded.Add([] { AirBubble::ceiling = nullptr; }), true);

// The plain look comes three times in five.
int RandomLook() {
  const int look = 1 + Random::Index(5);
  return look > 3 ? 1 : look;
}

}  // namespace

DESCRIBE(AirBubble, Component) { FIELD(use); }
DESCRIBE(AirBubblesManager, Component) { FIELD(offsetNieWiadomoPoCo); }

void AirBubble::StartBubble(Vec3 position, const BubbleOptions& options) {
  use = true;
  startPosition = position;
  if (Globals::glimkin) startPosition.z = Globals::glimkin->object->Position().z + options.zOffset;
  type_ = RandomLook();

  const float size = Random::Range(0.8f, 1.2f) * options.scale;
  object->SetLocalScale(Vec3(size));
  // Smaller bubbles rise faster: a size of 0.8 gives a speed of 1, and a size of 1.6 gives 0.5.
  speed = 0.8f / size;
  // DistanceToRise casts from `startPosition`, so that must be set before this line.
  distance = options.d != 0 ? options.d : DistanceToRise();
  offset = {Random::Range(-options.dx / 2, options.dx / 2), 0};
}

float AirBubble::DistanceToRise() const {
  const float byChance = Random::Range(1.5f, 4);
  const Vec2 top = Vec2(startPosition) + Vec2(0, 0.72f);
  const std::optional<RayHit2D> hit = Physics::Ray(top, {0, 1}, 16);
  // Only the first thing hit within 16 units counts. If it is anything but the ceiling, the chance
  // distance of 1.5 to 4 holds.
  return hit && hit->collider->object == ceiling ? hit->distance + 0.05f : byChance;
}

Ref<AnimationsFramework> AirBubble::Animations() const { return meshRenderer->object->Get<AnimationsFramework>(); }

void AirBubble::OnFrame() {
  if (!use) return;
  // The hidden renderer marks the first frame of a new use, so the idle loop is started once and
  // not on each frame.
  if (!meshRenderer->IsEnabled()) {
    meshRenderer->SetEnabled(true);
    Animations()->LoopFromStartPose(fmt::format("{}bubble_idle", type_));
  }
  // While it pops, the bubble rises no further, and Pop isn't run a second time.
  if (!popInProgress) {
    offset.y += speed * Time::Delta();
    if (offset.y > distance * kPopsAtShare) Run(Pop());
  }
  object->SetPosition(startPosition + Vec3(offset, 0));
}

Sequence AirBubble::Pop() {
  popInProgress = true;
  co_await Animations()->Play(fmt::format("{}bubble_pop", type_));
  // Released only after the animation, or CreateBubble could restart a bubble in the middle of its
  // pop.
  use = false;
  meshRenderer->SetEnabled(false);
  popInProgress = false;
}

void AirBubblesManager::CreateBubble(Vec3 position, const BubbleOptions& options) {
  const auto free = std::ranges::find_if(airBubblesList, [](Ref<AirBubble> bubble) { return bubble && !bubble->use; });
  if (free != airBubblesList.end()) (*free)->StartBubble(position, options);
}

void AirBubblesManager::OnCreate() {
  const Ref<Object> parent = World::Find("AirBubbles");
  // The list is static and may still hold bubbles from an earlier manager.
  airBubblesList.clear();
  for (int i = 0; i < airBubblesCount; ++i) {
    const Ref<AirBubble> bubble = World::Instantiate("Prefabs/Common/AirBubble", {.parent = parent})->Get<AirBubble>();
    const Ref<Renderer> mesh = bubble->object->Child("skel_3_00C_air_bubble")->Get<Renderer>();
    mesh->SetEnabled(false);
    bubble->SetMesh(mesh);
    airBubblesList.push_back(bubble);
  }
}

void AirBubblesManager::OnStart() {
  if (!Globals::glimkin) return;
  helper = World::Create(object->name + "_helperBubbles", Globals::glimkin->object);
  helper->SetLocalPosition(offsetNieWiadomoPoCo);
}
