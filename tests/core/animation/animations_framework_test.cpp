/*
 * Checks playback, events, skins, saving and mirroring of animations on a small rig built from
 * data. The fixture builds one object that loops wave from the start, and its handlers append
 * event names to a shared list, to which a waiting sequence adds an entry when it resumes.
 * Comparing that list therefore checks both what fired and in which order. Later tests build
 * further objects to cover followers, rigs placed by a room and names that do not exist.
 */
#include "core/animation/animations_framework.h"

#include "core/animation/animation_follower.h"
#include "engine/assets/data_node.h"
#include "support/world_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class AnimationsFrameworkTest : public WorldTest {
 protected:
  AnimationsFrameworkTest() {
    Build("Stick: {rig: {file: stick, loop: wave}}");
    animations = World::Get("Stick")->Get<AnimationsFramework>();
    for (const char* event : {"begin", "done", "tick"})
      animations->AddEventCallback(event, animations.Get(), [this, event] { seen.emplace_back(event); });
  }

  std::vector<std::string> SavedLoops() const {
    std::vector<std::string> names;
    for (const AnimationState& state : animations->AnimationsStates()) names.push_back(state.name);
    return names;
  }

  // The name is taken by value, so the coroutine keeps its own copy across the wait. The current
  // animation is read straight on resuming, which shows whether the track still holds it.
  Sequence PlayAndLook(std::string name) {
    co_await animations->Play(name);
    seen.push_back("after " + animations->CurrentAnimationName());
  }

  Ref<AnimationsFramework> animations;
  std::vector<std::string> seen;
};

TEST_F(AnimationsFrameworkTest, ThePresetStartsOnceAndIsSaved) {
  RunFrames(5);
  EXPECT_THAT(seen, ElementsAre("begin"));
  EXPECT_THAT(SavedLoops(), ElementsAre("wave"));
}

TEST_F(AnimationsFrameworkTest, AWaitEndsAfterTheLastEventAndBeforeTheTrackEmpties) {
  // At normal speed raise lasts one second, so the slowest case needs 2 s and fits into the 2.5 s
  // run, while the fastest is over in 0.01 s.
  for (const float scale : {0.5f, 0.7f, 1.f, 3.f, 100.f}) {
    seen.clear();
    animations->SetTimeScale(scale);
    animations->Run(PlayAndLook("raise"));
    RunSeconds(2.5f);
    EXPECT_THAT(seen, ElementsAre("begin", "done", "after raise")) << scale;
  }
  EXPECT_EQ(animations->DurationToAnimationEnd(), -1);
}

// No name takes the skin off again, back to the drawing.
TEST_F(AnimationsFrameworkTest, NoSkinIsTheDrawingsOwn) {
  RunFrames(1);
  animations->SetSkin("hatted");
  EXPECT_TRUE(animations->skeletonAnimation->IsShown("hat"));
  animations->SetSkin("");
  EXPECT_EQ(animations->skeletonAnimation->Skin(), "default");
  EXPECT_FALSE(animations->skeletonAnimation->IsShown("hat"));
}

TEST_F(AnimationsFrameworkTest, TheSameEventCountsOnceInAMoment) {
  // At this speed the event can fall due many times within one frame, yet two frames add just two
  // entries.
  animations->SetTimeScale(1000);
  animations->Loop("tick");
  RunFrames(2);
  EXPECT_THAT(seen, ElementsAre("tick", "tick"));
}

TEST_F(AnimationsFrameworkTest, AHandlerSetAgainRunsOnceAndLeavesOthersAlone) {
  // No frame has run yet, so the skeleton is looked up by hand before it serves as the handler's
  // second owner.
  animations->LookForSkeletonAnimation();
  const Ref<Skeleton> other = animations->skeletonAnimation;
  for (int i = 0; i < 3; ++i) animations->SetEventCallback("done", other.Get(), [this] { seen.emplace_back("set"); });
  animations->Run(PlayAndLook("raise"));
  RunSeconds(2.5f);
  EXPECT_THAT(seen, ElementsAre("begin", "done", "set", "after raise"));
}

TEST_F(AnimationsFrameworkTest, OnlyLoopsThatStillRunAreRestored) {
  // On the default track raise replaces wave, and on track 3 shut replaces lean. The loop tick is
  // started on tracks 1 and 2 but listed once.
  animations->Loop("wave");
  animations->Loop("tick", 1);
  animations->Loop("tick", 2);
  animations->Loop("lean", 3);
  animations->Loop("shut", 3);
  animations->Once("raise");
  EXPECT_THAT(SavedLoops(), ElementsAre("tick", "shut"));

  // Feeding the list back gives the same list, and the one-shot raise is gone afterwards.
  animations->SetAnimationsStates(animations->AnimationsStates());
  EXPECT_THAT(SavedLoops(), ElementsAre("tick", "shut"));
  EXPECT_TRUE(animations->IsPlaying("tick", 1));
  EXPECT_FALSE(animations->IsPlaying("raise"));

  animations->StopAnimations(1);
  // With this tag the list stays empty, although wave has just been looped.
  animations->object->tag = "Glimkin";
  animations->Loop("wave");
  EXPECT_THAT(SavedLoops(), IsEmpty());
}

TEST_F(AnimationsFrameworkTest, AFollowerMirrorsWhileItIsEnabled) {
  Build("Shadow: {skeleton: stick, AnimationFollower: {}}");
  const Ref<AnimationsFramework> shadow = World::Get("Shadow")->Get<AnimationsFramework>();
  const Ref<AnimationFollower> follower = shadow->object->Get<AnimationFollower>();
  follower->animationsToFollow = animations;
  RunFrames(1);
  EXPECT_TRUE(shadow->IsPlaying("wave"));

  animations->SetTimeScale(2);
  animations->Once("raise", 1);
  // No frame runs in between, so the call itself is mirrored, speed included: one second at double
  // speed leaves 0.5.
  EXPECT_EQ(shadow->DurationToAnimationEnd(1), 0.5f);
  follower->SetEnabled(false);
  animations->SetStartPose();
  EXPECT_TRUE(shadow->IsPlaying("raise", 1));
}

TEST_F(AnimationsFrameworkTest, RigsStandWhereTheirRoomSays) {
  Build(R"(
Room:
  position: [100, 0]
  room: rooms/stick_room
  /Thing: {rig: [stick, {file: stick, name: second, at: corner, skin: hatted}]}
)");
  const Ref<Object> thing = World::Get("Thing");
  // The room stands at x 100, so its own places for the two rigs are (3, 1) and (7, 2).
  EXPECT_EQ(Vec2(thing->Child("Mesh/stick")->Position()), Vec2(103, 1));
  EXPECT_EQ(Vec2(thing->Child("Mesh/second")->Position()), Vec2(107, 2));

  thing->Get<AnimationsFramework>()->Loop("wave");
  EXPECT_EQ(thing->Child("Mesh/stick")->Get<Skeleton>()->AnimationName(), "wave");
  EXPECT_FALSE(thing->Child("Mesh/second")->Get<AnimationsFramework>()->IsPlaying("wave"));
  EXPECT_TRUE(thing->Child("Mesh/second")->Get<Skeleton>()->IsShown("hat"));
}

TEST_F(AnimationsFrameworkTest, UnknownNamesAreTold) {
  EXPECT_THAT([&] { animations->Once("dance"); },
              testing::ThrowsMessage<std::invalid_argument>("Animation not found: 'dance'  (Stick)"));
  // Bad names in data already fail while the object is built: file, loop, skin and the point to
  // follow in turn.
  for (const char* keys : {"rig: twig", "rig: {file: stick, loop: dance}", "rig: {file: stick, skin: gold}",
                           "rig: stick, /Kite: {follow: toe}"})
    EXPECT_THROW(Build(std::string("Bad: {") + keys + "}"), DataError) << keys;
}

}  // namespace
