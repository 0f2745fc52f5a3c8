/*
 * Checks that the cistern's rigs hold the names listed for them here, and that one animation is
 * long enough. Effort supplies the animation names that the fish and the plug share; the first
 * test adds each one's own, gathers them with the other rigs in one table and hands that to
 * ExpectRigsHave. The second test loads the earthworm's rig directly and reads a length from it.
 */
#include "engine/skeleton/rig.h"
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using CisternRigsTest = WorldTest;

// Each pair is an animation's name and the events asked of it; the effort animations ask for none,
// so their lists stay empty.
std::vector<std::pair<std::string, std::vector<std::string>>> Effort() {
  std::vector<std::pair<std::string, std::vector<std::string>>> names;
  for (int stage = 0; stage <= 3; ++stage) names.push_back({"effort_bath_plug_start_" + std::to_string(stage), {}});
  // The last stage has a start but no loop or reverse, so this stops at 2 where the line above
  // goes to 3. That makes 4 starts, 3 loops and 3 reverses, 10 names in all, from
  // effort_bath_plug_start_0 to effort_bath_plug_reverse_2.
  for (int stage = 0; stage <= 2; ++stage) {
    names.push_back({"effort_bath_plug_loop_" + std::to_string(stage), {}});
    names.push_back({"effort_bath_plug_reverse_" + std::to_string(stage), {}});
  }
  return names;
}

TEST_F(CisternRigsTest, EveryAnimationEventAndBoneThatTheCodeAsksForIsThere) {
  // Effort returns a new list at each call, so what is added for the fish is not asked of the
  // plug.
  auto fish = Effort();
  fish.insert(fish.end(), {{"laugh", {}},
                           {"better_not", {}},
                           {"hit_mine", {}},
                           {"hit_wine", {"hit"}},
                           {"snail_take", {"shell_show", "add_inventory_snail"}},
                           {"snail_roasted_take", {"snail_roasted_show", "add_inventory_snail_roasted"}},
                           {"snail_give", {}},
                           {"snail_give_blob", {}},
                           {"snail_roasted_give", {}},
                           {"speak", {}},
                           {"electrocute_loop", {}},
                           {"death_larva", {"death_larva_eye"}},
                           {"death_larva_after_loop", {}},
                           {"swim", {}},
                           {"dream_start", {}},
                           {"dream_loop", {"inhale", "exhale"}},
                           {"dream_reverse", {}}});
  auto plug = Effort();
  plug.insert(plug.end(), {{"idle", {}}, {"unplugged_loop", {}}});
  // Built after both inserts, so that its rows take the finished lists. A row gives the rig's
  // path, then its animations with their events, then its bones; an empty list asks for nothing.
  const RigUses uses[] = {
      {"levels/3_04B_Earthworm/rigs/glimkin_fish", fish, {"helper_larva_target"}},
      {"levels/3_04B_Earthworm/rigs/earthworm",
       {{"comes", {}},
        {"idle", {}},
        {"laugh", {"shake"}},
        {"burp", {"burp_cloud"}},
        {"attack_larvae", {}},
        {"drink", {"add_barrel_wine"}},
        {"drunken_loop", {}},
        {"drunken_sing", {}},
        {"hurt", {}},
        {"explode", {}},
        {"dead_loop", {}},
        {"hit_mine", {}},
        {"hit", {}}},
       {"eye"},
       {"with_mine"}},
      {"levels/3_04B_Earthworm/rigs/plug", plug, {}},
      {"levels/3_04B_Earthworm/rigs/eelpout",
       {{"fin_loop", {}},
        {"comes", {}},
        {"idle", {}},
        {"electrocute_start", {}},
        {"electrocute_loop", {}},
        {"electrocute_reverse", {}}},
       {}},
      {"levels/3_04B_Earthworm/rigs/burp_cloud", {{"animation1", {}}, {"animation2", {}}, {"animation3", {}}}, {}},
      {"levels/3_04B_Earthworm/rigs/explosion_small", {{"animation", {}}}, {}},
  };
  ExpectRigsHave(uses);
}

// The timings that the level is written around.
TEST_F(CisternRigsTest, TheEarthwormSpitsLarvaeWellIntoItsAttack) {
  // The comparison is strict: a length of exactly 1 fails. Only the length is tested, not the
  // moment at which the larvae leave.
  const std::shared_ptr<const Rig> worm = Rig::Load("levels/3_04B_Earthworm/rigs/earthworm");
  // The larvae leave its eye a second into it.
  EXPECT_GT(worm->FindAnimation("attack_larvae")->length, 1);
}

}  // namespace
