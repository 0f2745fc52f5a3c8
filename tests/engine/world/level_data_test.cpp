/*
 * Builds objects from level text and checks what becomes of the values, references and places in
 * it. The puppet component has described fields and a message that the text and the tests reach by
 * name, and it notes at creation what it could already see of its partner. Other tests cover the
 * errors for faulty text, a change of parent, the mark on places given by numbers, and a level
 * that isn't there.
 */
#include "engine/assets/data_node.h"
#include "engine/tween/ease.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "support/world_test.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class Puppet : public Component {
 public:
  float speed = 1;
  Ease ease = Ease::linear;
  Ref<Puppet> partner;
  float partnersSpeedAtCreation = 0;

  // Records whether the partner's values were already there at this moment. It stays 0 when there
  // is no partner.
  void OnCreate() override { partnersSpeedAtCreation = partner ? partner->speed : 0; }
  void Hurry(float by) { speed += by; }
};

using LevelData = WorldTest;

}  // namespace

DESCRIBE(Puppet, Component) {
  FIELD(speed);
  FIELD(ease);
  FIELD(partner);
  MESSAGE(Hurry);
}

TEST_F(LevelData, MistakesAreToldWithFileAndLineAndLeaveNothingBehind) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Pupet: {}", "test.yaml:3: Pupet: expected a component class"},
      {"  Puppet:\n    sped: 2", "test.yaml:4: sped: expected a member of Puppet"},
      {"  Puppet: {speed: fast}", "test.yaml:3: speed: expected a number"},
      {"  Puppet: {ease: gently}", "test.yaml:3: ease: expected one of linearInExpoOut, easeInQuad"},
      {"  Puppet: {partner: Judy}", "test.yaml:3: partner: there is no object 'Judy'"},
      {"  /Hat: {}\n  /Hat: {}", "test.yaml:4: '/Hat' stands twice"},
      {"  use: Nothing", "test.yaml:3: use: there is no resource"},
      {"  at: stage", "test.yaml:3: at: this needs a room"},
      {"  z: 1\n   tag: x", "test.yaml:4: "},
  };
  for (const auto& [mistake, message] : cases) {
    EXPECT_THAT([&] { Build(std::string("Punch:\n  layer: 1\n") + mistake); },
                ThrowsMessage<DataError>(HasSubstr(message)));
    // A build that fails partway must take back the objects it had already made.
    EXPECT_TRUE(World::Roots().empty());
  }
}

TEST_F(LevelData, AllValuesAreSetBeforeCreationAndACopyRefersToItself) {
  Build("Booth: {/Punch: {Puppet: {partner: Judy}}, /Left/Judy: {Puppet: {speed: 3, ease: easeOutBack}}}");
  const Ref<Object> copy = World::Clone(World::Get("Booth"));
  // Only the copy's Judy speeds up, from 3 to 5. The checks below then show that the copied Punch
  // points to her, while the original Punch still sees a partner at 3.
  copy->Child("Left/Judy")->Send("Hurry", {2.f});

  EXPECT_EQ(copy->name, "Booth(Clone)");
  const Ref<Puppet> punch = copy->Child("Punch")->Get<Puppet>();
  // Punch stands before Judy in the text and still sees her speed of 3 at creation, not the
  // default of 1. Fields and references therefore have to be filled in before any OnCreate runs.
  EXPECT_EQ(punch->partnersSpeedAtCreation, 3);
  EXPECT_EQ(punch->partner->speed, 5);
  EXPECT_EQ(punch->partner->ease, Ease::easeOutBack);
  EXPECT_EQ(World::Get("/Booth/Punch")->Get<Puppet>()->partner->speed, 3);
}

TEST_F(LevelData, PlacesSurviveAMirroredParent) {
  Build("{Arm: {position: [1, 2, 3], rotation: 90, scale: [-2, 2]}, Cup: {position: [4, 5, 6], rotation: 30}}");
  const Ref<Object> cup = World::Get("Cup");
  // The cup must keep its place and angle in the world, though the new parent is turned by 90
  // degrees, doubled and mirrored.
  cup->SetParent(World::Get("Arm"));
  EXPECT_LT(glm::distance(cup->Position(), Vec3(4, 5, 6)), 1e-4);
  EXPECT_NEAR(AngleOf(cup->ToWorld().x), 30, 1e-3);
  // Moving the arm from 1 to 2 carries the cup from 4 to 5, which shows that it really hangs on
  // the arm.
  World::Get("Arm")->SetX(2);
  EXPECT_NEAR(cup->Position().x, 5, 1e-4);
}

// Where a room can draw a place, a number is marked, so that the overlay shows it: not a shape's id, not a template's
// numbers, not a room's own place, and nothing in a room that has no geometry.
TEST_F(LevelData, APlaceGivenByNumbersWhereTheRoomCouldDrawItIsMarked) {
  Build(R"(
Cellar:
  room: levels/test_cellar/rooms/cellar
  position: [0, 100]
  /ByNumbers: {position: [1, 2]}
  /AtNumbers: {at: [1, 2]}
  /Deeper: {position: [0, 0, -3]}
  /ByShape: {at: start}
  /Button: {use: ButtonReturnTouch}
Sky:
  room: levels/1_04F_Picnic/rooms/sky
  /Cloud: {position: [1, 2]})");
  const auto marked = [](std::string_view path) { return World::Get(path)->placedByNumbers; };
  EXPECT_TRUE(marked("/Cellar/ByNumbers"));
  EXPECT_TRUE(marked("/Cellar/AtNumbers"));
  // Deeper has numbers too, but they shift it in depth alone, so it isn't marked.
  for (const char* path : {"/Cellar", "/Cellar/Deeper", "/Cellar/ByShape", "/Cellar/Button", "/Sky/Cloud"})
    EXPECT_FALSE(marked(path)) << path;
}

TEST_F(LevelData, AnUnknownLevelLeadsToTheTitleAndOnlyKeptObjectsStay) {
  const Ref<Object> kept = World::Create("Kept"), dropped = World::Create("Dropped");
  kept->KeepAcrossLevels();
  // The name looks like a path out of the levels folder. It has to end in a reported error and the
  // title, not in an exception.
  LoadLevel("../levels/company");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("is not in this build")));
  EXPECT_EQ(Levels::Name(), "Titlescreen");
  // The references tell which objects outlived the change: one to a destroyed object turns false.
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}
