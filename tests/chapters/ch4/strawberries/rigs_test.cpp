/*
 * Holds a hand-written table of the animations, events and bones needed from the rigs of one
 * level, and passes it whole to a shared checker. No level is loaded and nothing is played here,
 * so a name missing from the table goes unnoticed by this test.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using GlasshouseRigsTest = WorldTest;

TEST_F(GlasshouseRigsTest, EveryAnimationEventAndBoneThatTheCodeAsksForIsThere) {
  // Each entry is a rig path, then its animations, each with the events it must carry, then the
  // bones. An empty event list asks for the animation alone: "idle" needs no event, while
  // "watering_can_take" needs both of its two. Rigs that leave out the last list, such as the
  // child, ask for no bones. Events matter because play goes on from them: the one in
  // "watering_can_use_full" makes the strawberry bloom, and without it the memory would stand
  // still.
  const RigUses uses[] = {
      {"levels/4_03F_WateringStrawberries/rigs/grandpa",
       {{"walk", {}},
        {"idle", {}},
        {"snore_start_0", {}},
        {"snore_start_1", {}},
        {"snore_loop_1", {}},
        {"spit_lightbug", {"scare_bug"}},
        {"shout_moth", {}},
        {"laugh_glimkin", {}},
        {"reach_watering_can", {}},
        {"watering_can_take", {"watering_can_remove", "watering_can_add_inventory"}},
        {"watering_can_use_faucet",
         {"watering_can_remove_from_inventory", "faucet_vessel_start", "watering_can_full_add_inventory"}},
        {"watering_can_use_empty", {}},
        {"watering_can_use_full", {"watrering_can_add", "strawberry_bloom"}},
        {"faucet_use", {"faucet_empty_start"}},
        {"poke_strawberry", {}},
        {"pat_glimkin", {"glimkin_pat_start"}},
        {"happy", {}},
        {"dream_start", {}},
        {"dream_loop", {}},
        {"dream_reverse", {}},
        {"better_not", {}}},
       {"head"}},
      {"levels/4_03F_WateringStrawberries/rigs/child",
       {{"play_loop", {}},
        {"play1", {}},
        {"play2", {"grandpa_laugh"}},
        {"play3", {}},
        {"play4", {}},
        {"play5", {}},
        {"play6", {}},
        {"play_pat_grandpa", {}},
        {"play_hurt", {}},
        {"play_laugh_grandpa", {"grandpa_laugh"}},
        {"play_laugh", {}}}},
      {"levels/4_03F_WateringStrawberries/rigs/moth_dog", {{"trans_idle", {}}, {"trans_fly", {}}}},
      {"levels/4_03F_WateringStrawberries/rigs/hanging_pot",
       {{"main_idle", {}},
        {"main_quake", {}},
        {"grass_idle", {}},
        {"grass_flatten_idle", {}},
        {"grass_flatten_reverse", {}}},
       {"helper_moth_left", "helper_moth_right", "helper_can"}},
      {"levels/4_03F_WateringStrawberries/rigs/light_bug", {{"idle", {}}, {"idle_twitch", {}}, {"fly_loop", {}}}},
      {"levels/4_03F_WateringStrawberries/rigs/watering_can", {{"fall", {"hit_glimkin"}}}},
      {"levels/4_03F_WateringStrawberries/rigs/faucet", {{"water_empty", {}}, {"water_can", {}}}},
      {"levels/4_03F_WateringStrawberries/rigs/strawberry", {{"revive", {"make_grandpa_happy"}}}},
      {"levels/4_03F_WateringStrawberries/rigs/radish", {{"fly_loop3", {}}}},
      {"levels/4_03F_WateringStrawberries/rigs/memory_bubble", {{"rise", {}}}},
  };
  ExpectRigsHave(uses);
}

}  // namespace
