/*
 * Lets him die in different subrooms and checks where the death is shown, how the light around his
 * head behaves and under which name the death is recorded. DieIn returns two seconds after the
 * death, so the tests see the sequence under way.
 */
#include "support/player_test.h"

namespace {

class GameOverTest : public PlayerTest {
 protected:
  static void DieIn(std::string_view subroom) {
    LoadLevel("test_hints");
    RunSeconds(2);
    EnterSubroom(subroom);
    RunSeconds(3);
    Boy()->StartGameOver();
    RunSeconds(2);
  }
};

TEST_F(GameOverTest, ADeathInACloseUpIsShownInTheMainSubroom) {
  DieIn("Subroom_Painting");
  EXPECT_TRUE(MainRoom()->IsCurrent());
  EXPECT_EQ(HeadLight()->scale.x, 20);
  EXPECT_TRUE(IsInputLocked());
}

TEST_F(GameOverTest, ASubroomMayKeepItAndLetTheLightSwell) {
  DieIn("Subroom_Inside");
  EXPECT_FALSE(MainRoom()->IsCurrent());
  // The light is still growing here; the further 2.1 seconds bring it to 14.
  EXPECT_LT(HeadLight()->scale.x, 14);
  RunSeconds(2.1f);
  EXPECT_NEAR(HeadLight()->scale.x, 14, 0.001f);
  const float radius = HeadLight()->vLight->radius;
  RunFrames(1);
  EXPECT_NE(HeadLight()->vLight->radius, radius) << "it flickers";
}

TEST_F(GameOverTest, ADeathIsRegisteredUnderItsKillerOrElseUnderHisLastAnimation) {
  LoadLevel("test_hints");
  RunSeconds(2);
  // Gives him a known last animation, since a death without a killer is filed under that name.
  Boy()->animations->Once("idle");
  Boy()->StartGameOver("attack_gk_head");
  Boy()->StartGameOver();
  RunSeconds(1);
  EXPECT_EQ(Globals::deathsDictionary.size(), 1u) << "once, by the first call";
  EXPECT_TRUE(Globals::deathsDictionary.Contains("attack_gk_head"));

  LoadLevel("test_hints");
  RunSeconds(2);
  Boy()->animations->Once("idle");
  Boy()->StartGameOver();
  RunSeconds(1);
  // The dictionary survives the loading of a level, so the second death adds to the first.
  EXPECT_EQ(Globals::deathsDictionary.size(), 2u);
  EXPECT_TRUE(Globals::deathsDictionary.Contains("idle"));
}

}  // namespace
