/*
 * Sends steering agents across small maps and checks their way, speed and heading frame by frame.
 * Each test builds its world from YAML, gives a destination through Agent and reads the result
 * through Place after running frames. An agent uses the map it names, or else the current one, and
 * a goal off that map becomes a point on its edge.
 */
#include "engine/navigation/navigation_map.h"
#include "engine/navigation/steering_agent.h"
#include "engine/physics/physics.h"
#include "support/world_test.h"

namespace {

// A tank of water, and a wall up from its floor that leaves a gap at the top.
constexpr char kTank[] = R"(
Water: {NavigationMap: {}, PolygonCollider2D: {points: [[-10, -5], [10, -5], [10, 5], [-10, 5]]}}
Wall: {PathObstacle: {outline: [[-0.5, -6], [0.5, -6], [0.5, 3], [-0.5, 3]]}}
Grub: {position: [-5, -3, -5], SteeringAgent: {maxSpeed: 3, stoppingDistance: 0.2}}
)";

class Steering : public WorldTest {
 protected:
  // Looks the object up by name at each call, so the world must have been built and must hold an
  // agent under that name.
  static Ref<SteeringAgent> Agent(std::string_view name = "Grub") { return World::Get(name)->Get<SteeringAgent>(); }
  static Vec2 Place(std::string_view name = "Grub") { return World::Get(name)->Position(); }
};

}  // namespace

TEST_F(Steering, GoesRoundAWallAndStopsNearItsGoal) {
  Build(kTank);
  // Differs a little from the depth of -5 it is built at, so the last check shows that the agent
  // moves itself to this one.
  Agent()->depth = -5.04f;
  ASSERT_TRUE(Agent()->SetDestination({5, -3}));
  float highest = -5;
  // Gives up after 15 seconds, so an agent that never arrives fails the checks below instead of
  // hanging the test.
  for (int frame = 0; frame < 60 * 15 && Agent()->HasPath(); ++frame) {
    RunFrames(1);
    highest = std::max(highest, Place().y);
    ASSERT_TRUE(NavigationMap::Current()->IsWalkable(Place())) << Place().x << ", " << Place().y;
  }
  EXPECT_GT(highest, 3) << "over the wall's top";
  EXPECT_LE(glm::distance(Place(), Vec2(5, -3)), 0.2f);
  EXPECT_EQ(Agent()->Speed(), 0);
  EXPECT_EQ(World::Get("Grub")->Position().z, -5.04f);
}

TEST_F(Steering, AGoalOutsideTheAreaIsTheNearestPointOfItsEdge) {
  Build(kTank);
  ASSERT_TRUE(Agent()->SetDestination({-5, -9}));
  // The goal lies 4 below the tank's floor at -5, and the nearest point of the edge is straight
  // above it.
  EXPECT_NEAR(Agent()->Destination().y, -5, 0.1f);
  EXPECT_NEAR(Agent()->Destination().x, -5, 0.001f);
  // The way is 2 long at a top speed of 3, which leaves ample time to gather speed and stop.
  RunSeconds(3);
  EXPECT_FALSE(Agent()->HasPath());
  EXPECT_LE(glm::distance(Place(), Agent()->Destination()), 0.2f);
}

// A swimmer that reads 0 is taken for one that has given up.
TEST_F(Steering, ItsSpeedReadsZeroAtRestAndMoreTheFrameAfterItSetsOff) {
  Build(kTank);
  EXPECT_EQ(Agent()->Speed(), 0);
  Agent()->SetDestination({-8, 0});
  EXPECT_GT(Agent()->Speed(), 0) << "at once";
  RunFrames(1);
  EXPECT_GT(Agent()->Speed(), 0);
  EXPECT_LT(Agent()->Speed(), 3) << "gathering speed";

  Agent()->SetDestination({-8, -4}, /*accelerate=*/false);
  // Without acceleration it has its top speed at once, before a frame has run.
  EXPECT_FLOAT_EQ(Agent()->Speed(), 3);
  Agent()->SetDestination(Place(), /*accelerate=*/false);
  EXPECT_EQ(Agent()->Speed(), 0) << "stopped dead where it is";
  Agent()->SetDestination({-8, 0});
  RunFrames(10);
  const Vec2 stopped = Place();
  Agent()->Stop();
  RunFrames(10);
  EXPECT_EQ(Agent()->Speed(), 0);
  // Ten frames after Stop it has not drifted at all, though it was moving when it was told.
  EXPECT_EQ(Place(), stopped);

  Agent()->SetEnabled(false);
  Agent()->SetEnabled(true);
  EXPECT_FALSE(Agent()->HasPath()) << "switched off, it stands";
}

TEST_F(Steering, AHeavierOneGathersSpeedAndTurnsMoreSlowly) {
  Build(R"(
Water: {NavigationMap: {}, PolygonCollider2D: {points: [[-20, -20], [20, -20], [20, 20], [-20, 20]]}}
Light: {SteeringAgent: {mass: 0.5, maxSpeed: 4, rotationSpeed: 90}}
Heavy: {SteeringAgent: {mass: 50, maxSpeed: 4, rotationSpeed: 90}}
)");
  for (const char* name : {"Light", "Heavy"}) Agent(name)->SetDestination({15, 0});
  RunSeconds(0.5f);
  // A hundredth of the heavy one's mass lets it reach top speed within half a second.
  EXPECT_NEAR(Agent("Light")->Speed(), 4, 0.001f);
  EXPECT_LT(Agent("Heavy")->Speed(), 2);

  // Both swim right, far from their goal; then it is straight up.
  RunSeconds(3);
  // The turn below means something only if the heavy one has its full speed to the right by now.
  ASSERT_NEAR(Agent("Heavy")->Velocity().x, 4, 0.001f);
  // Each goal is set from the swimmer's own place, so the wanted course is straight up for both,
  // however far each has come.
  for (const char* name : {"Light", "Heavy"}) Agent(name)->SetDestination(Place(name) + Vec2(0, 15));
  RunSeconds(0.5f);
  EXPECT_GT(Agent("Light")->Velocity().y, 3.5f);
  EXPECT_GT(Agent("Heavy")->Velocity().x, Agent("Heavy")->Velocity().y) << "still mostly on its old course";
  // Half a second at 90 degrees a second, from facing right: it is halfway to facing up.
  EXPECT_NEAR(World::Get("Light")->Rotation(), 45, 0.5f) << "turning at 90 degrees a second";
}

// Switched off, the larvae's map never becomes the walkable area of the level, and still shapes their way.
TEST_F(Steering, ItKeepsToItsOwnMapThoughThatIsSwitchedOff) {
  Build(R"(
Floor: {layer: 2, NavigationMap: {}, PolygonCollider2D: {points: [[-10, -5], [10, -5], [10, 5], [-10, 5]]}}
LarvaeMap:
  NavigationMap: {enabled: false}
  PolygonCollider2D: {enabled: false, points: [[-10, -5], [-2, -5], [-2, 5], [-10, 5]]}
Grub: {position: [-5, 0], SteeringAgent: {map: LarvaeMap}}
)");
  const Ref<NavigationMap> larvaeMap = World::Get("LarvaeMap")->Get<NavigationMap>();
  EXPECT_EQ(NavigationMap::Current(), World::Get("Floor")->Get<NavigationMap>());
  // The map answers for its own polygon, from -10 to -2, although both components are disabled.
  EXPECT_TRUE(larvaeMap->IsWalkable({-5, 0}));
  EXPECT_FALSE(larvaeMap->IsWalkable({5, 0}));
  EXPECT_FALSE(Physics::Ray({-5, 0}, {1, 0}, 3)) << "its polygon stops nothing, and rays pass through the floor";
  EXPECT_TRUE(Physics::Ray({-5, 0}, {1, 0}, 3, MaskOf(kIgnoreRaysLayer))) << "unless they name its layer";

  // This goal is on the floor but outside the larvae's map, so the agent must stop at that map's
  // edge, at x -2.
  Agent()->SetDestination({5, 0});
  RunSeconds(4);
  EXPECT_NEAR(Place().x, -2, 0.2f) << "at the edge of its own map";
  EXPECT_EQ(NavigationMap::Current(), World::Get("Floor")->Get<NavigationMap>());
}

TEST_F(Steering, WithoutAnyMapItStandsAndSaysSo) {
  Build("Grub: {SteeringAgent: {}}");
  EXPECT_FALSE(Agent()->SetDestination({5, 0}));
  // Refusing the goal is not silent: one error is logged, and it is collected here.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no walkable area")));
  RunFrames(2);
  EXPECT_EQ(Place(), Vec2(0, 0));
}
