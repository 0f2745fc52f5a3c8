/*
 * Builds a room from the attic drawing and checks where its groups end up: in the background, on
 * an object that claims them, or as shapes for picking, walking, bodies and paths. The tests go
 * through BuildAttic, which puts the given YAML under a room set off from the origin, and then
 * look up children by path. Expected places are in world units, so they include the room's offset
 * of 50.
 */
#include "engine/assets/room.h"

#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/path.h"
#include "support/world_test.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class RoomTest : public WorldTest {
 protected:
  // The room stands at x 50, so that nothing is right by accident.
  static Ref<Object> BuildAttic(const std::string& children) {
    // The children begin on the fourth line of the text, already indented by two spaces; further
    // lines of theirs must bring that indent themselves.
    Build("Attic:\n  room: drawings/attic\n  position: [50, 0]\n  " + children);
    return World::Get("Attic");
  }
};

MATCHER_P(IsAt, place, "") { return glm::distance(arg->Position(), place) < 0.03f; }

TEST_F(RoomTest, UnclaimedGroupsMakeTheBackground) {
  const Ref<Object> background = BuildAttic("")->Child("Background");

  EXPECT_THAT(background->Child("wall"), IsAt(Vec3(50, 0, 20)));
  EXPECT_THAT(background->Child("trunk"), IsAt(Vec3(52, -1.5f, -2)));
  // The lock lies (-0.4, 0.3) from the trunk at (52, -1.5).
  EXPECT_THAT(background->Child("trunk/lock"), IsAt(Vec3(51.6f, -1.2f, -2)));
  EXPECT_THAT(background->Child("ghost"), IsAt(Vec3(50, 0, -8.5f)));
  // The group is built and can be found, but starts switched off.
  EXPECT_FALSE(background->Child("ghost")->IsActive());
  const auto renderer = [&](const char* path) { return background->Child(path)->Get<SpriteRenderer>(); };
  EXPECT_LT(renderer("wall")->order, renderer("hatch")->order);
  EXPECT_TRUE(renderer("trunk/lock")->glow);
  EXPECT_FALSE(renderer("trunk")->glow);
}

TEST_F(RoomTest, AClaimedGroupLeavesTheBackgroundAndTakesItsPartsAlong) {
  const Ref<Object> attic = BuildAttic("/Trunk: {position: [0, 0, 1], sprite: trunk}\n  /Way: {z: 3, mesh: hatch}");

  EXPECT_FALSE(attic->FindChild("Background/trunk"));
  EXPECT_FALSE(attic->FindChild("Background/hatch"));
  // The trunk now stands where its object does, at (50, 0), and the lock keeps its offset: 50 -
  // 0.4 and 0 + 0.3.
  EXPECT_THAT(attic->Child("Trunk/lock"), IsAt(Vec3(49.6f, 0.3f, 1)));
  // Claimed as a mesh, the hatch keeps its drawn place in the room, 3 to the left and 2 up, and
  // takes only its depth from the object.
  EXPECT_THAT(attic->Child("Way/Mesh/hatch"), IsAt(Vec3(47, 2, 3)));
}

// The object is moved, doubled and mirrored, yet the points are measured from the room alone: a
// shape that followed its object's transform would miss them.
TEST_F(RoomTest, PickShapesLieWhereTheyAreDrawn) {
  struct Case {
    const char* id;
    Vec2 inside, outside;
  };
  for (const Case& each : {Case{"round", {1.45f, 1}, {1.45f, 1.45f}}, Case{"leaning", {1.2f, 1.2f}, {-1.2f, 1.2f}},
                           Case{"boards", {-3.9f, -2.9f}, {0, -0.9f}}, Case{"corner", {0.5f, 1.5f}, {1.5f, 1.5f}},
                           Case{"rope", {3.5f, 0}, {1, 0.7f}}, Case{"hatch", {-2.1f, 1.1f}, {-1.9f, 1.1f}}}) {
    SCOPED_TRACE(each.id);
    const Ref<Object> attic = BuildAttic(fmt::format("/Thing: {{position: [1, 2], scale: -2, pick: {}}}", each.id));
    const Ref<PickCollider> collider = attic->Child("Thing")->Get<PickCollider>();
    EXPECT_TRUE(collider->Covers(Vec2(50, 0) + each.inside));
    EXPECT_FALSE(collider->Covers(Vec2(50, 0) + each.outside));
    // The next round builds another Attic, which is looked up by name, so this one has to be gone
    // first.
    attic->DestroyNow();
  }
}

TEST_F(RoomTest, GeometryServesWalksBodiesAndPaths) {
  const Ref<Object> attic = BuildAttic(R"(walkable: boards
  /Trunk: {sprite: trunk, obstacle: trunk_foot}
  /Ball: {solid: round}
  /Lap: {path: corner})");
  RunFrames(2);

  const Ref<NavigationMap> map = NavigationMap::Current();
  EXPECT_TRUE(map->IsWalkable({48, -2}));
  EXPECT_FALSE(map->IsWalkable({52, -1.8f}));
  // The obstacle goes with its object: the same point can be walked on again.
  attic->Child("Trunk")->SetActive(false);
  EXPECT_TRUE(map->IsWalkable({52, -1.8f}));

  // From below, through the walkable area, which is no body.
  EXPECT_NEAR(Physics::Ray({51, -5}, {0, 1}, 10).value_or(RayHit2D()).distance, 5.5f, 0.05f);
  EXPECT_LT(glm::distance(Path::Named("Lap")->PointAt(1), Vec3(50, 0, 0)), 0.01f);
}

TEST_F(RoomTest, AnUnknownIdIsToldWithItsLine) {
  for (const char* key : {"sprite", "pick", "walkable", "obstacle", "path"}) {
    EXPECT_THAT([&] { BuildAttic(fmt::format("/Thing: {{{}: nothing}}", key)); },
                ThrowsMessage<DataError>(testing::AllOf(HasSubstr("test.yaml:4"), HasSubstr("'nothing'"))));
  }
}

TEST_F(RoomTest, SpritesAreFoundByTheirOwnPathAndShareTheirPage) {
  const std::shared_ptr<const Sprite> hatch = Sprite::Load("Drawings/Attic/HATCH");

  // A sprite's own path must load it again, whatever case it was first asked for in.
  EXPECT_EQ(Sprite::Load(hatch->path)->name, "hatch");
  EXPECT_EQ(Sprite::Load("drawings/attic/lock")->tiles[0].page, hatch->tiles[0].page);
  EXPECT_THROW(Sprite::Load("drawings/attic/nothing"), DataError);
  EXPECT_THAT(Sprite::LoadAll("drawings/nothing"), testing::IsEmpty());
}

}  // namespace
