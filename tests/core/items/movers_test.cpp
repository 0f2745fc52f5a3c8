/*
 * Tests what moves or marks objects: timed moves, depth rules, weeds that bend as he passes, and
 * highlights. Objects are built from short layouts or taken from the gym, then stepped by frames
 * or seconds. The simulation runs 60 frames a second, and the expected places follow from that.
 * WeedBone has to be updated by hand in each frame, so those tests call it inside their loops.
 */
#include "core/items/highlight.h"
#include "core/items/weed_bone.h"
#include "support/player_test.h"

using MoversTest = PlayerTest;

TEST_F(MoversTest, AMoveKeepsItsDepthAndCanHurryPauseAndEndEarly) {
  Build("Moth: {MoveTo: {}, z: 3}");
  const Ref<MoveTo> move = World::Get("Moth")->Get<MoveTo>();
  // At half a second a plain move would have covered a quarter of the way; the doubled first half
  // brings it to 0.5, so x is 4. It ends early at 0.75 of the way, so x stops at 6 and not at 8.
  move->StartMove({8, 0}, 2, {.firstHalfProgressMultiplier = 2, .completedAt = 0.75f});
  RunSeconds(0.5f);
  move->Pause();
  // A paused move must not count this second, or it would be found past x = 4.
  RunSeconds(1);
  EXPECT_NEAR(move->object->Position().x, 4, 0.01f);
  move->Resume();
  RunSeconds(1);
  EXPECT_FALSE(move->IsMoving());
  EXPECT_NEAR(move->object->Position().x, 6, 0.1f);
  EXPECT_EQ(move->object->Position().z, 3);

  EXPECT_FLOAT_EQ(MoveTo::GetProgress(0.05f, Ease::linearInExpoOut), 0.25f);
  // An ease that is not handled gives the progress back unchanged and logs a complaint that names
  // it.
  EXPECT_EQ(MoveTo::GetProgress(0.5f, Ease::easeInCubic), 0.5f);
  EXPECT_THAT(logged, testing::Contains("MoveTo::GetProgress - easeType is not recognized!     easeInCubic"));
}

// A thing thrown at something that moves is aimed at it again in every frame, and lands where it is by then.
TEST_F(MoversTest, AMoveThatIsRetargetedArrivesAtItsNewTarget) {
  Build("Mine: {MoveTo: {}, z: 2}");
  const Ref<MoveTo> move = World::Get("Mine")->Get<MoveTo>();
  move->StartMove({8, 0}, 2);
  RunSeconds(1);
  EXPECT_NEAR(move->object->Position().x, 4, 0.1f);
  for (int frame = 0; frame < 90; ++frame) {
    // One second, or 60 frames, is left of the move, so the last target it can use is that of
    // frame 59, at y = 0.05 * 59 = 2.95. Retargeting goes on for 30 more frames and must not start
    // it again. Depth stays 2, as a target has only x and y.
    move->Retarget({8, 0.05f * static_cast<float>(frame)});
    RunFrames(1);
  }
  EXPECT_FALSE(move->IsMoving());
  EXPECT_NEAR(move->object->Position().x, 8, 0.01f);
  EXPECT_NEAR(move->object->Position().y, 0.05f * 59, 0.1f);
  EXPECT_EQ(move->object->Position().z, 2);
}

TEST_F(MoversTest, ATapCancelsACancellableMoveAndGivesHimHisTurningBack) {
  Enter("test_gym");
  const Ref<MoveTo> move = Boy()->object->Get<MoveTo>();
  move->StartMove({-2, -5}, 4, {.canBeCancelledByClick = true});
  // Turning is switched off during the move. If the cancelling tap did not switch it on again, he
  // could not face left at the end.
  EXPECT_FALSE(Boy()->MoveSystem()->EnabledFlippingX());
  Tap({-11, -6});
  EXPECT_FALSE(move->IsMoving());
  EXPECT_EQ(Boy()->Facing(), Glimkin::kLeft);
}

TEST_F(MoversTest, DepthsStayWithinReachOfThePointer) {
  Build(R"(
Near: {itemZ: {offsetY: 0.8}, position: [1, -20]}
Far: {itemZ: {offsetY: 0.8}, position: [1, 2]}
Pinned: {blockZ: {z: -12}}
Glued: {itemFollow: {objectToFollow: Far, followX: false, offset: [5, 0.5, 1]}}
)");
  RunFrames(1);
  // Depth follows height: -20 + 0.8 would be -19.2, and it is held at -9, as is the -12 asked for
  // by Pinned.
  EXPECT_EQ(World::Get("Near")->Position().z, -9);
  EXPECT_EQ(World::Get("Pinned")->Position().z, -9);
  // x is not followed, so the offset of 5 has no effect and it stays 0. Far lies at height 2 and
  // depth 2 + 0.8 = 2.8, which gives 2 - 0.5 = 1.5 and 2.8 + 1 = 3.8.
  EXPECT_EQ(World::Get("Glued")->Position(), Vec3(0, 1.5f, 3.8f));
}

TEST_F(MoversTest, AWeedBendsTheWayHePassedAndComesBack) {
  Enter("test_gym");
  Build("Weed: {MoveThrough: {}, position: [-8.1, -4]}");
  WeedBone bone(World::Get("Weed"));
  Boy()->StartMoveSystem({-11, -5});
  float leftmost = 0;
  for (int frame = 0; frame < 6 * 60; ++frame, RunFrames(1)) {
    bone.UpdatePosition(1);
    leftmost = std::min(leftmost, World::Get("Weed")->Position().x);
  }
  EXPECT_NEAR(leftmost, -8.1f - 2.f / 3, 0.01f);
  // Compared exactly: the weed must end on its place of rest, without a remainder that could add
  // up over many passes.
  EXPECT_EQ(World::Get("Weed")->Position().x, -8.1f);
}

// A link keeps its place on the link below as that one turns, so the weed bends as a whole instead of falling apart,
// and his push takes it aside by no more than a third of its length.
TEST_F(MoversTest, AWeedLinkStaysOnTheLinkBelow) {
  Enter("test_gym");
  Build("Stem: {position: [-8.1, -5], /Link: {MoveThrough: {}, position: [0, 1]}}");
  const Ref<Object> stem = World::Get("Stem");
  const Ref<Object> onStem = stem->Child("Link");
  WeedBone link(onStem);
  Boy()->StartMoveSystem({-11, -5});
  float leftmost = 0;
  for (int frame = 0; frame < 6 * 60; ++frame, RunFrames(1)) {
    link.UpdatePosition(1);
    leftmost = std::min(leftmost, onStem->Position().x);
  }
  EXPECT_NEAR(leftmost, -8.1f - 1.f / 3, 0.01f);

  // A quarter turn of the stem carries the link's offset from (0, 1) to (-1, 0), so from (-8.1,
  // -5) it comes to (-9.1, -5).
  stem->SetLocalRotation(90);
  link.UpdatePosition(1);
  EXPECT_NEAR(onStem->Position().x, -9.1f, 1e-4f);
  EXPECT_NEAR(onStem->Position().y, -5, 1e-4f);
}

TEST_F(MoversTest, AHighlightFlashesOnceAndCanFlashAgainAfterBeingCutShort) {
  Enter("test_gym");
  const Ref<AItem> bell = MainRoom()->Item("Bell");
  const Ref<Renderer> flash = bell->highlightScript->object->GetAllBelow<Renderer>().at(0);
  EXPECT_FALSE(flash->IsEnabled());
  bell->OnHighlight();
  // Switching the object off cuts the flash short. It must neither stay lit nor count as still
  // running, or the next highlight would be lost.
  bell->object->SetActive(false);
  bell->object->SetActive(true);
  EXPECT_FALSE(flash->IsEnabled());

  bell->OnHighlight();
  EXPECT_TRUE(flash->IsEnabled());
  EXPECT_TRUE(RunUntil([&] { return !flash->IsEnabled(); }, 2));
}
