#include <gmock/gmock.h>

#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "core/player/move_fly.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class BunnyRoomTest : public PlayerTest {
 protected:
  static Ref<scene_5_02_Main> Room() { return MainRoom()->object->Get<scene_5_02_Main>(); }
  static void Enter() {
    LoadLevel(kLevel);
    RunSeconds(3);
  }
};

// The head's phase: the dog on the second stick, the walking phase's obstacles and the bunny's off, the body's hints
// asleep in the left mound; the body change turns the room's floor into his and frees the floor of the dog's obstacle.
TEST_F(BunnyRoomTest, TheRoomStartsInTheHeadsPhaseAndChangesToTheWalkingOne) {
  Enter();
  EXPECT_TRUE(AGlimkin::MoveFly.flying502);
  EXPECT_EQ(Globals::devirez->object->tag, "Devirez");
  EXPECT_EQ(Boy()->object->tag, "Glimkin");
  const Ref<scene_5_02_Main> room = Room();
  for (const Ref<Object>& off :
       {room->walkingBottomObstacle, room->walkingTopObstacle, room->snottyEndingObstacle, room->snottyEatingObstacle})
    EXPECT_FALSE(off->IsActive()) << off->name;
  EXPECT_TRUE(room->devirezBottomObstacle->IsActive());
  EXPECT_FALSE(room->glimkinWalking->Get<DreamHintManager>()->IsEnabled());
  // His body lies headless in the left mound.
  EXPECT_TRUE(room->glimkinWalking->IsActive());
  EXPECT_NEAR(room->glimkinWalking->Position().x, room->Helper("WalkingStartHelper")->Position().x, 0.01f);

  room->ChangeGroundCollidersToWalking();
  EXPECT_EQ(room->groundColliderRoom->tag, "GroundCollider");
  EXPECT_FALSE(room->groundColliderUnderFloor->IsActive());
  EXPECT_TRUE(room->walkingBottomObstacle->IsActive());
  EXPECT_TRUE(room->walkingTopObstacle->IsActive());
  EXPECT_FALSE(room->devirezBottomObstacle->IsActive());
}

}  // namespace
