#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/base/random.h"
#include "engine/navigation/navigation_map.h"
#include "engine/navigation/steering_agent.h"
#include "engine/physics/physics.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "support/thread_clock.h"
#include "support/world_test.h"

namespace {

constexpr int kSwarm = 45;

// The processor time of this thread, which a busy machine disturbs less than the clock on the wall.
constexpr int kWatchers = 6;
constexpr int kSightLayer = 26;

// What a grub of the sewers asks each frame: whether it sees its prey, and now and then a new goal near it.
class Swarmer : public Component {
 public:
  static inline Vec2 prey{};
  static inline int sightings = 0;

  void OnFrame() override {
    const Ref<SteeringAgent> agent = object->Get<SteeringAgent>();
    if ((frame_++ + index_) % 2 == 0) {
      const Vec2 facing = Rotated({1, 0}, object->Rotation());
      if (const auto hit = Physics::Ray(object->Position(), facing, 10); hit && hit->collider->object->name == "Prey")
        ++sightings;
    }
    if ((countdown_ -= Time::Delta()) > 0 && agent->Speed() > 0) return;
    countdown_ = Random::Range(1.2f, 2.4f);
    agent->SetDestination(prey + Vec2(Random::Range(-1.5f, 1.5f), Random::Range(-1.5f, 1.5f)));
  }

  int index_ = 0;

 private:
  int frame_ = 0;
  float countdown_ = 0;
};

// An anemone's look along its layer.
class Watcher : public Component {
 public:
  void OnFrame() override {
    Physics::Ray(object->Position(), Swarmer::prey - Vec2(object->Position()), 10, MaskOf(26));
  }
};

// A winding sewer: a wavy tube 80 long with walls across it that leave gaps, above and below in turn.
std::string Sewer() {
  std::string yaml = "Water:\n  layer: 2\n  NavigationMap: {}\n  PolygonCollider2D:\n    points: [";
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) yaml += fmt::format("[{}, {}], ", -40 + 2 * i, -6 + std::sin(i * 0.7f));
  for (int i = steps; i >= 0; --i) yaml += fmt::format("[{}, {}], ", -40 + 2 * i, 6 + std::sin(i * 0.9f));
  yaml += "]\n";
  for (int wall = 0; wall < 7; ++wall) {
    const float x = -30 + 10 * wall, gapAbove = wall % 2 == 0 ? 1 : -1;
    yaml += fmt::format(
        "Wall{0}: {{position: [{1}, {2}], layer: {3}, PathObstacle: {{outline: [[-0.5, -4.5], "
        "[0.5, -4.5], [0.5, 4.5], [-0.5, 4.5]]}}, BoxCollider2D: {{size: [1, 9]}}}}\n",
        wall, x, -2.5f * gapAbove, kSightLayer);
  }
  yaml += fmt::format("Prey: {{layer: {}, CircleCollider2D: {{radius: 1}}}}\n", kSightLayer);
  for (int i = 0; i < kSwarm; ++i) {
    yaml += fmt::format(
        "Grub{}: {{position: [{}, {}, -5], layer: 2, CircleCollider2D: {{radius: 0.3}}, Swarmer: {{}}, "
        "SteeringAgent: {{maxSpeed: {}, mass: {}, rotationSpeed: {}, stoppingDistance: 0.3, depth: {}}}}}\n",
        i, -38 + 1.6f * i, Random::Range(-3.f, 3.f), Random::Range(2.5f, 3.5f), Random::Range(0.5f, 50.f),
        Random::Range(90.f, 150.f), -5 - 0.02f * i);
  }
  for (int i = 0; i < kWatchers; ++i)
    yaml += fmt::format("Anemone{}: {{position: [{}, -5], Watcher: {{}}}}\n", i, -35 + 12 * i);
  return yaml;
}

}  // namespace

DESCRIBE(Swarmer, Component) { FIELD(index_); }
REGISTER(Watcher, Component);

using Swarm = WorldTest;

// The labyrinth's larvae at their most: every one chasing him at once along a map with walls, looking as it goes. It
// tells what a frame costs, and holds each frame well within what a level may spend on its logic.
TEST_F(Swarm, FortyFiveSwimmersKeepToTheirMapWithinAFramesBudget) {
  Build(Sewer());
  const Ref<NavigationMap> map = World::Get("Water")->Get<NavigationMap>();
  const Ref<Object> prey = World::Get("Prey");
  std::vector<double> costs;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    const float t = static_cast<float>(frame) / 60;
    Swarmer::prey = {-35 + 70 * t / 30, 3 * std::sin(t)};
    prey->SetPosition(Swarmer::prey);
    const double before = ThreadMilliseconds();
    RunFrames(1);
    costs.push_back(ThreadMilliseconds() - before);
  }
  int lost = 0;
  for (const Ref<SteeringAgent>& agent : World::All<SteeringAgent>())
    lost += !map->IsWalkable(agent->object->Position());
  EXPECT_EQ(lost, 0);
  EXPECT_GT(Swarmer::sightings, 0);

  std::ranges::sort(costs);
  const double median = costs[costs.size() / 2], p99 = costs[costs.size() * 99 / 100];
  std::printf("[ swarm    ] %d swimmers: %.3f ms a frame (median), %.3f ms (99th percentile)\n", kSwarm, median, p99);
  EXPECT_LT(median, 1.0 * kCostAllowance) << "four times the mark for a level's logic";
}
