#include "engine/skeleton/skeleton.h"

#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/bone_handle.h"
#include "support/world_test.h"

using testing::ElementsAre;

namespace {

class SkeletonTest : public WorldTest {
 protected:
  SkeletonTest() {
    Build("Stick: {position: [10, 0], skeleton: {file: stick, bones: follow}}\nKite: {follow: tip}");
    skeleton = World::Get("Stick")->Get<Skeleton>();
    skeleton->onEvent.Add([this](const std::string& name) { events.push_back(name); });
    RunFrames(1);
  }

  void Play(std::string_view name, bool loop = false, int track = 0) {
    skeleton->Play(*skeleton->GetRig()->FindAnimation(name), loop, track);
    skeleton->Advance(0);
  }
  float Turn(std::string_view bone) const { return skeleton->Bones()[skeleton->BoneIndex(bone)].rotation; }

  Ref<Skeleton> skeleton;
  std::vector<std::string> events;
};

TEST_F(SkeletonTest, HigherTracksWinAndTouchOnlyWhatTheyKey) {
  Play("wave", true, 11);
  Play("lean", true);
  RunFrames(15);
  EXPECT_NEAR(Turn("arm"), 90, 0.01);
  EXPECT_EQ(Turn("trunk"), 10);
}

TEST_F(SkeletonTest, APoseStaysUntilItIsReset) {
  Play("shut");
  Play("raise");
  RunFrames(30);
  skeleton->ClearAll();
  RunFrames(30);
  EXPECT_NEAR(Turn("arm"), 40, 0.01);
  EXPECT_TRUE(skeleton->IsShown("eyes_shut"));
  EXPECT_FALSE(skeleton->IsShown("eyes_open"));

  skeleton->ResetPose();
  EXPECT_EQ(Turn("arm"), 0);
  EXPECT_TRUE(skeleton->IsShown("eyes_open"));
}

TEST_F(SkeletonTest, AOneShotEmptiesItsTrackAFrameAfterItsEnd) {
  Play("raise");
  RunFrames(60);
  EXPECT_EQ(skeleton->AnimationName(), "raise");
  RunFrames(1);
  EXPECT_EQ(skeleton->AnimationName(), "");
  EXPECT_EQ(Turn("arm"), 80);
}

TEST_F(SkeletonTest, EveryEventComesOnceAtAnyTimeScale) {
  for (const float scale : {0.5f, 1.f, 100.f, 1000.f}) {
    events.clear();
    skeleton->timeScale = 0;
    Play("raise", false, 7);
    RunFrames(5);
    EXPECT_THAT(events, ElementsAre("begin"));
    skeleton->timeScale = scale;
    RunSeconds(3);
    EXPECT_THAT(events, ElementsAre("begin", "middle", "done")) << scale;
  }
}

TEST_F(SkeletonTest, ALoopRaisesEveryLapThatAFramePasses) {
  skeleton->onLoop.Add([this](int) { events.emplace_back("wrap"); });
  skeleton->timeScale = 150;
  Play("wave", true);
  RunFrames(1);
  EXPECT_THAT(events, ElementsAre("begin", "done", "wrap", "begin", "done", "wrap", "begin"));
}

TEST_F(SkeletonTest, AHandlerMayReplaceTheAnimationOrDestroyTheSkeleton) {
  skeleton->onEvent.Add([this](const std::string& name) {
    if (name == "middle") Play("tick");
    if (name == "tick") skeleton->object->DestroyNow();
  });
  skeleton->timeScale = 100;
  Play("raise");
  RunFrames(3);
  EXPECT_THAT(events, ElementsAre("begin", "middle", "tick"));
  EXPECT_FALSE(skeleton);
}

TEST_F(SkeletonTest, ASkinChangesUnderARunningAnimation) {
  Play("raise");
  RunFrames(30);
  EXPECT_FALSE(skeleton->IsShown("hat"));
  skeleton->SetSkin("hatted");
  EXPECT_TRUE(skeleton->IsShown("hat"));
  EXPECT_NEAR(Turn("arm"), 40, 0.01);
  Play("shut", false, 1);
  EXPECT_FALSE(skeleton->IsShown("hat"));
  EXPECT_THROW(skeleton->SetSkin("crowned"), std::invalid_argument);
}

TEST_F(SkeletonTest, AHandleFollowsItsBoneOrOverridesIt) {
  const Ref<Object> arm = skeleton->object->Child("Bones-Root/root/trunk/arm");
  Play("lean", true);
  RunFrames(1);
  EXPECT_EQ(arm->LocalRotation(), 20);

  arm->Get<BoneHandle>()->mode = BoneHandle::Mode::Override;
  arm->SetLocalRotation(-70);
  RunFrames(1);
  EXPECT_EQ(Turn("arm"), -70);

  arm->Get<BoneHandle>()->mode = BoneHandle::Mode::Follow;
  RunFrames(1);
  EXPECT_EQ(Turn("arm"), 20);
}

TEST_F(SkeletonTest, AFollowerRidesAMirroredBoneAndCanBeRebound) {
  const Ref<Object> kite = World::Get("Kite");
  EXPECT_NEAR(kite->Position().x, 12, 0.001);

  skeleton->object->SetLocalScale(Vec2(-1, 1));
  kite->Get<BoneFollower>()->followRotation = true;
  Play("wave", true);
  RunFrames(15);
  EXPECT_NEAR(kite->Position().y, 3, 0.001);
  EXPECT_NEAR(DeltaAngle(kite->Rotation(), -90), 0, 0.01);

  Build("Other: {position: [-5, 0], skeleton: stick}");
  kite->Get<BoneFollower>()->Bind("Other", "arm");
  RunFrames(1);
  EXPECT_NEAR(kite->Position().x, -5, 0.001);
}

TEST_F(SkeletonTest, AFollowerScalesWithItsBoneTimesItsMultiplier) {
  const Ref<BoneFollower> follower = World::Get("Kite")->Get<BoneFollower>();
  follower->followScale = true;
  follower->scaleMultiplier = Vec2(1 / 1.2f);
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 1 / 1.2f, 0.001);

  Play("grow");
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 2 / 1.2f, 0.001);
  EXPECT_NEAR(follower->object->LocalScale().y, 2 / 1.2f, 0.001);

  follower->scaleMultiplier = Vec2(1);
  RunFrames(1);
  EXPECT_NEAR(follower->object->LocalScale().x, 2, 0.001);
}

}  // namespace
