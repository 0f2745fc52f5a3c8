/*
 * Checks what a rig holds once it is loaded: its bones, poses, animations, skins and paint order.
 * Two of the tests sample an animation straight into a fresh pose, without a skeleton, while the
 * reach test plays animations on a live skeleton and measures where the pieces land. The last test
 * hands faulty animations to the reader and compares the errors it throws.
 */
#include "engine/skeleton/rig.h"

#include "engine/assets/data_node.h"
#include "engine/assets/drawing.h"
#include "engine/skeleton/animation_reader.h"
#include "engine/skeleton/skeleton.h"
#include "support/world_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

using RigTest = WorldTest;

// The pose is made anew for each call, so nothing of an earlier sample shows in the result. The
// animation and the bone must both exist in the rig, since the two lookups are dereferenced
// directly.
float TurnAt(const Rig& rig, std::string_view animation, float time, std::string_view bone) {
  Pose pose(rig.bones.size());
  rig.FindAnimation(animation)->Apply(time, pose);
  return pose[*rig.FindBone(bone)][Channel::Rotation];
}

TEST_F(RigTest, EveryRigLoads) {
  const std::vector<std::string> paths = Rig::All();
  // One known path has to be listed, or an empty list would let the loop below pass with nothing
  // loaded.
  EXPECT_THAT(paths, testing::Contains("cast/glimkin"));
  for (const std::string& path : paths) EXPECT_NO_THROW(Rig::Load(path)) << path;
}

// Every piece of every puppet of the game stays within its rig's reach, in each skin, all through each animation, with
// a second one laid over it.
TEST_F(RigTest, NoPoseTakesAPieceBeyondTheRigsReach) {
  const Ref<Skeleton> skeleton = World::Create("puppet")->Add<Skeleton>();
  int posesSeen = 0;
  for (const std::string& path : Rig::All()) {
    const std::shared_ptr<const Rig> rig = Rig::Load(path);
    const float reach = rig->Reach();
    float farthest = 0;
    const auto measure = [&] {
      const std::vector<Skeleton::PosedBone>& bones = skeleton->Bones();
      for (const int bone : rig->paintOrder) {
        const Rect bounds = rig->bones[bone].piece->bounds;
        const Affine toSkeleton = bones[bone].toSkeleton * Affine{.origin = rig->bones[bone].pieceOffset};
        for (const Vec2 corner : bounds.Outline()) farthest = std::max(farthest, glm::length(toSkeleton.Point(corner)));
      }
      ++posesSeen;
    };
    std::vector<const Animation*> played;
    for (const auto& [name, animation] : rig->animations) played.push_back(animation.get());
    for (const auto& [skin, pose] : rig->skins) {
      for (std::size_t i = 0; i < played.size(); ++i) {
        skeleton->SetRig(rig);
        skeleton->SetSkin(skin);
        skeleton->Play(*played[i], true);
        // The stride of 7 varies which animation is laid over which: with 10 animations, number 0
        // is joined by 3, number 1 by 0 and number 2 by 7. The remainder keeps the index within
        // the list.
        skeleton->Play(*played[(i * 7 + 3) % played.size()], true, 1);
        constexpr int kSteps = 12;
        for (int step = 0; step <= kSteps; ++step) {
          // Measuring before advancing takes in the starting pose too, which makes 13 poses for
          // each pair of skin and animation.
          measure();
          skeleton->Advance(played[i]->length / kSteps);
        }
      }
    }
    // The slack has a relative and an absolute part, so that rounding passes for large and tiny
    // rigs alike. A reach of 100 allows 0.0101 more.
    EXPECT_LE(farthest, reach * 1.0001f + 1e-4f) << path;
  }
  // Guards against loops that ran over little or nothing: at 13 poses a round, more than 1000
  // takes at least 77 rounds.
  EXPECT_GT(posesSeen, 1000);
}

TEST_F(RigTest, AnimationsAreMadeOfPosesAndOfOneAnother) {
  const struct {
    const char* animation;
    float time, trunk, arm;
  } cases[] = {
      {"mixed", 1, 10, 40},   {"mixed", 1.5f, 20, 40}, {"mixed", 2.9f, 30, 40}, {"mixed", 3, 0, 80},
      {"mixed", 3.5f, 0, 40}, {"lower", 0.25f, 0, 60}, {"wave", 0.75f, 0, 70},  {"twice", 0.75f, 0, 40},
      {"twice", 1.2f, 0, 80}, {"twice", 2, 0, 0},      {"back", 0.5f, 10, 40},  {"back", 1.5f, 10, 20},
  };
  const std::shared_ptr<const Rig> rig = Rig::Load("stick");
  for (const auto& [animation, time, trunk, arm] : cases) {
    EXPECT_NEAR(TurnAt(*rig, animation, time, "trunk"), trunk, 0.01) << animation << " at " << time;
    EXPECT_NEAR(TurnAt(*rig, animation, time, "arm"), arm, 0.01) << animation << " at " << time;
  }

  std::vector<float> eventTimes;
  for (const Animation::Event& event : rig->FindAnimation("twice")->events) eventTimes.push_back(event.time);
  // The times read as 0, 0.25 and 0.5, then the same three half a second later. Both events at 0.5
  // are kept, in a list that stays sorted.
  EXPECT_THAT(eventTimes, ElementsAre(0, 0.25f, 0.5f, 0.5f, 0.75f, 1));
}

TEST_F(RigTest, ALevelAddsToACastMember) {
  Resources::SetLevel("puppets");
  const std::shared_ptr<const Rig> rig = Rig::Load("stick");
  Resources::SetLevel("");

  EXPECT_EQ(TurnAt(*rig, "raise", 1, "arm"), 80);
  EXPECT_EQ(TurnAt(*rig, "raise", 1, "flag"), 45);
  EXPECT_EQ(TurnAt(*rig, "lean", 0, "trunk"), 10);
  EXPECT_EQ(TurnAt(*rig, "lean", 0, "arm"), 5);
  EXPECT_EQ(rig->PinOffset(*rig->FindBone("flag")), Vec2(2, 0));
  std::vector<std::string> painted;
  for (const int bone : rig->paintOrder) painted.push_back(rig->bones[bone].name);
  EXPECT_THAT(painted, ElementsAre("trunk", "pole", "arm", "flag", "eyes_open", "eyes_shut", "hat"));
  // The same name now gives a rig without the flag, so what the level added went into a rig of its
  // own and not into the one shared by others.
  EXPECT_FALSE(Rig::Load("stick")->FindBone("flag"));
}

TEST_F(RigTest, MistakesAreToldWithTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"{pose: {leg: 4}}", "no bone 'leg'"},
      {"{pose: {arm: {turn: 4}}}", "no 'turn'"},
      {"{pose: {eyes: cross}}", "no alternative 'cross'"},
      {"{keys: {1: bow}}", "no pose 'bow'"},
      {"{keys: {1: rest, .5: rest}}", "order of their times"},
      {"{keys: {1: rest}, ease: wild}", "no ease 'wild'"},
      {"{keys: {1: rest}, events: {2: late}}", "over at 1"},
      {"{sway: {arm: 5}}", "needs a length"},
      {"{reverse: other}", "no animation 'other'"},
      {"{play: bad}", "made of itself"},
  };
  const std::shared_ptr<const Rig> stick = Rig::Load("stick");
  for (const auto& [animation, problem] : cases) {
    // Each case reads into its own copy, so a reading that breaks off halfway can't affect the
    // next case.
    Rig rig = *stick;
    // The faulty animation stands on the second line of the text, which is why each message has to
    // name bad.yaml:2. Its own name is "bad", so the case that plays "bad" refers to itself.
    const DataNode file = DataNode::Parse(std::string("animations:\n  bad: ") + animation, "bad.yaml");
    EXPECT_THAT([&] { ReadAnimations(rig, {&file}); },
                ThrowsMessage<DataError>(testing::AllOf(HasSubstr("bad.yaml:2"), HasSubstr(problem))));
  }
}

}  // namespace
