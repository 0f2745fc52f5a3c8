/*
 * Covers the smaller things of the toilet room: the glow on the mirror, the silverfish, the
 * hanging light and the water that falls from the pipes. The glow and the bones of the silverfish
 * are tested on small scenes built in the test, the rest in the loaded level. Most checks let the
 * game run for some frames and then read the state, since these objects move by themselves once
 * they are set off.
 */
#include "chapters/ch2/toilet_room/furniture.h"

#include "chapters/ch2/mirror/mirror.h"
#include "engine/physics/physics.h"
#include "engine/skeleton/bone_handle.h"
#include "support/player_test.h"

namespace {

// The offset is his place less the helper's.
TEST(MirrorLightNearnessTest, IsFullAtTheHelperAndNothingFourToItsLeftOneToItsRightOrOneAndAHalfAboveOrBelow) {
  struct Case {
    Vec2 offset;
    float share;
  };
  // The share falls evenly on each axis and the two are multiplied. Two of 4 to the left leave
  // 0.5, and 0.8 of 1.6 up or down leaves 0.5, so the last case gives 0.25.
  for (const Case& at : {Case{{0, 0}, 1},
                         {{-2, 0}, 0.5f},
                         {{-4, 0}, 0},
                         {{-5, 0}, 0},
                         {{0.25f, 0}, 0.75f},
                         {{1, 0}, 0},
                         {{3, 0}, 0},
                         {{0, 0.8f}, 0.5f},
                         {{0, -1.6f}, 0},
                         {{-2, -0.8f}, 0.25f}})
    EXPECT_NEAR(mono_2_04_MirrorLight::Nearness(at.offset), at.share, 1e-5f) << at.offset.x << ", " << at.offset.y;
}

class MirrorLightTest : public PlayerTest {};

TEST_F(MirrorLightTest, GlowsOnlyAsBrightlyAsHisOwnLight) {
  Enter("test_gym");
  const Ref<Object> helper = World::Create("MirrorDistanceHelper", MainRoom()->object);
  // Two to his right, so his offset is -2 and the nearness 0.5.
  helper->SetPosition(Boy()->object->Position() + Vec3(2, 0, 0));
  // Registered before the glass is built, so that its light can find the helper by name however
  // early it looks.
  MainRoom()->globalHelpers.FindOrAdd("MirrorDistanceHelper") = helper;
  Build(R"(Glass: {LightSprite: {radius: 2, color: "#ffffff80"}, mono_2_04_MirrorLight: {}})");
  const Ref<LightSprite> glow = World::Get("Glass")->Get<LightSprite>();
  // Read before a frame has run, while the sprite still has the alpha of the scene, about 0.5;
  // both shares below are measured against it.
  const float full = glow->color.a;

  RunFrames(2);
  EXPECT_NEAR(glow->color.a, full * 0.5f, 1e-4f);
  // Half his light on top of half the nearness: 0.5 * 0.5 = 0.25.
  HeadLight()->StartFade(0.5f, 0);
  RunFrames(2);
  EXPECT_NEAR(glow->color.a, full * 0.25f, 1e-4f);
}

class SilverfishTest : public PlayerTest {};

TEST_F(SilverfishTest, ItsBonesFindItHoweverDeepTheyLieAndOnlyTheyLeaveTheAnimations) {
  Build(R"(
Fish:
  enviroment_2_04_Silverfish: {}
  rig: {file: stick, bones: follow}
  /Mesh/stick/Bones-Root/root/trunk: {enviroment_2_04_SilverfishHeadBone: {}}
  /Mesh/stick/Bones-Root/root/trunk/arm/tip: {enviroment_2_04_SilverfishTailBone: {}}
)");
  const Ref<enviroment_2_04_Silverfish> fish = World::Get("Fish")->Get<enviroment_2_04_Silverfish>();
  const Ref<Object> trunk = World::Get("Fish")->Child("Mesh/stick/Bones-Root/root/trunk");
  EXPECT_EQ(fish->headBone, trunk);
  EXPECT_EQ(fish->tailBone, trunk->Child("arm/tip"));
  // The rig asks for bones that follow the animation. Only the two marked ones are switched over;
  // the arm between them must keep following, although its parent and its child do not.
  EXPECT_EQ(trunk->Get<BoneHandle>()->mode, BoneHandle::Mode::Override);
  EXPECT_EQ(trunk->Child("arm/tip")->Get<BoneHandle>()->mode, BoneHandle::Mode::Override);
  EXPECT_EQ(trunk->Child("arm")->Get<BoneHandle>()->mode, BoneHandle::Mode::Follow);
}

class ToiletSilverfishTest : public PlayerTest {
 protected:
  void SetUp() override {
    LoadLevel("2_04_DeverurPuzzle");
    RunSeconds(1);
    for (const auto& each : World::Get("Silverfish")->Children()) {
      if (const auto one = each->Find<enviroment_2_04_Silverfish>()) fishes.push_back(one);
    }
    ASSERT_EQ(fishes.size(), 5);
    fish = fishes[0]->object;
  }
  std::vector<Ref<enviroment_2_04_Silverfish>> fishes;
  Ref<Object> fish;
};

// A heading that swings about the way to its target may never settle, so it is its place that brings it back.
TEST_F(ToiletSilverfishTest, WaitForTheMonsterThenRunHeadFirstAboutTheirPlace) {
  std::vector<Vec3> homes, last;
  for (const auto& one : fishes) homes.push_back(one->object->Position());
  RunSeconds(6);
  for (std::size_t i = 0; i < fishes.size(); ++i) EXPECT_EQ(fishes[i]->object->Position(), homes[i]);

  // The flag is static, so setting it once releases all five.
  enviroment_2_04_Silverfish::activated = true;
  last = homes;
  std::vector<float> farthest(fishes.size());
  // Five fish that run for at least 6 of the 10 s at 60 frames a second make 5 * 6 * 60 = 1800
  // steps or more. Without that lower bound the comparison of the two counts would also pass if
  // nothing moved.
  int steps = 0, headFirst = 0;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    RunFrames(1);
    for (std::size_t i = 0; i < fishes.size(); ++i) {
      const Vec3 now = fishes[i]->object->Position();
      // The exchange stores the new place and hands back the previous one, so this is the move of
      // a single frame.
      const Vec2 step = Vec2(now - std::exchange(last[i], now));
      farthest[i] = std::max(farthest[i], Globals::Vector3DistanceXY(now, homes[i]));
      // A fish that stood still has no direction to compare its head with.
      if (glm::length(step) == 0) continue;
      ++steps;
      // Its rig is drawn head to the left.
      headFirst += std::abs(DeltaAngle(fishes[i]->headBone->Rotation() + 180, AngleOf(step))) < 1;
    }
  }
  for (std::size_t i = 0; i < fishes.size(); ++i) {
    EXPECT_GT(farthest[i], 1) << i;
    // As fast as they run, a turn takes them up to a few units further out.
    EXPECT_LT(farthest[i], 8) << i;
    EXPECT_EQ(fishes[i]->object->Position().z, homes[i].z);
    EXPECT_TRUE(fishes[i]->animations->IsPlaying("walk"));
  }
  // Each sets off within 4 s.
  EXPECT_GE(steps, 5 * 6 * 60);
  EXPECT_EQ(headFirst, steps);
}

TEST_F(ToiletSilverfishTest, VanishWhileSomethingIsInTheirTrigger) {
  Build(R"(Lamp: {CircleCollider2D: {radius: 1, isTrigger: true}, position: [0, 40]})");
  const Ref<Object> lamp = World::Get("Lamp");
  lamp->SetPosition(Vec2(fish->Position()));
  RunFrames(2);
  // It is the mesh child that is switched off, so the fish itself can still notice the lamp
  // leaving and show it again.
  EXPECT_FALSE(fish->Child("Mesh")->IsActive());
  lamp->SetPosition(Vec2(fish->Position()) + Vec2(0, 20));
  RunFrames(2);
  EXPECT_TRUE(fish->Child("Mesh")->IsActive());
}

class HangingLightTest : public PlayerTest {};

TEST_F(HangingLightTest, ASwingSettlesIntoIdleAndAStartWhileItSettlesSwingsItAgain) {
  LoadLevel("2_04_DeverurPuzzle");
  RunSeconds(1);
  const Ref<item_2_04_HangingLightglim> lamp = MainRoom()->Item<item_2_04_HangingLightglim>("HangingLightglim");
  EXPECT_TRUE(lamp->animations->IsPlaying("idle"));
  lamp->StartShaking();
  EXPECT_TRUE(lamp->animations->IsPlaying("shake_start"));
  // Long enough for the start to play out; the loop has to follow it without another call.
  RunSeconds(2);
  EXPECT_TRUE(lamp->animations->IsPlaying("shake_loop"));
  lamp->StopShaking();
  RunSeconds(0.2f);
  EXPECT_TRUE(lamp->animations->IsPlaying("shake_end"));
  lamp->StartShaking();
  EXPECT_TRUE(lamp->animations->IsPlaying("shake_start"));
  // Stopped in the same frame as it was started, while the start still plays; the lamp must find
  // its way back to idle even so.
  lamp->StopShaking();
  RunSeconds(8);
  EXPECT_TRUE(lamp->animations->IsPlaying("idle"));
}

TEST_F(HangingLightTest, ASwingCutShortByACheckpointIsNotRestoredForEver) {
  LoadLevel("2_04_DeverurPuzzle");
  RunSeconds(1);
  MainRoom()->Item<item_2_04_HangingLightglim>("HangingLightglim")->StartShaking();
  RunSeconds(2);
  Globals::SaveGame("Test");
  LoadLevel("2_04_DeverurPuzzle");
  RunSeconds(3);
  const Ref<item_2_04_HangingLightglim> lamp = MainRoom()->Item<item_2_04_HangingLightglim>("HangingLightglim");
  // Nothing calls StopShaking after the restore, so the restore itself has to bring the lamp to
  // rest.
  EXPECT_FALSE(lamp->shakingInProgress);
  EXPECT_TRUE(lamp->animations->IsPlaying("idle"));
}

class WaterPouringTest : public PlayerTest {};

TEST_F(WaterPouringTest, FallsInTheRoomWhileItPoursBehindTheMirror) {
  LoadLevel("2_04_DeverurPuzzle");
  RunSeconds(1);
  const Ref<Renderer> water = MainRoom()->Item<item_2_04_WaterPouring>("WaterPouring")->renderer;
  // The hatch belongs to the mirror's subroom, which this test does not enter: the water in the
  // room has to follow its state from outside, and within a tenth of a second.
  const Ref<item_2_04A_Cutout> hatch = Subroom("Subroom_Mirror")->Item<item_2_04A_Cutout>("Cutout");
  EXPECT_FALSE(water->IsEnabled());
  hatch->ChangeState(item_2_04A_Cutout::State::Open);
  EXPECT_TRUE(RunUntil([&] { return water->IsEnabled(); }, 0.1f));
  hatch->ChangeState(item_2_04A_Cutout::State::Close);
  EXPECT_TRUE(RunUntil([&] { return !water->IsEnabled(); }, 0.1f));
}

}  // namespace
