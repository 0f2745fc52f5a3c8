/*
 * Checks the rigs of the worm, the boat, the fish and the splash against one table of the names
 * they are played by, without loading the level.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using FishingRigsTest = WorldTest;

// What the code plays on the worm, the boat and the fish: without "remove_fish" the memory never ends.
TEST_F(FishingRigsTest, EveryAnimationEventAndSkinThatTheEndOfTheMemoryAsksForIsThere) {
  // Each animation is paired with the events it has to raise, so "bite" needs "eat_radish" while
  // "idle" needs none; only the boat lists skins.
  const RigUses uses[] = {
      {"levels/3_03F_Fishing/rigs/earthworm",
       {{"move_0", {}},
        {"move_1", {}},
        {"move_2", {}},
        {"move_3", {}},
        {"move_4", {}},
        {"move_5", {}},
        {"move_6", {}},
        {"idle", {}},
        {"blink", {}},
        {"idle_look_around", {}},
        {"idle_nap", {}}},
       {}},
      {"levels/3_03F_Fishing/rigs/boat",
       {{"boat_idle", {}},
        {"gp_snore", {}},
        {"gk_blink", {}},
        {"gk_happy_start", {}},
        {"gk_happy_loop", {}},
        {"drown", {}},
        {"drown_loop", {}},
        {"worm_loop", {}}},
       {},
       {"default", "worm"}},
      {"levels/3_03F_Fishing/rigs/fish",
       {{"idle", {}},
        {"blink", {}},
        {"bite", {"eat_radish"}},
        {"eat_loop", {}},
        {"spit", {"spawn_radish"}},
        {"disgust_loop", {}},
        {"bite_hook", {"remove_fish"}},
        {"bite_hook_loop", {}}},
       {}},
      {"levels/3_03F_Fishing/rigs/water_splash", {{"splash", {}}, {"splash_nosund", {}}}, {}},
  };
  // The table is kept by hand: a name changed in the playing code must change here too, or the old
  // one is still checked.
  ExpectRigsHave(uses);
}

}  // namespace
