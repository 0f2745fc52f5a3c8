/*
 * Checks the grandfather's exported rigs against tables of the names that the game code looks up,
 * and checks one animation's length, so that a rig exported with a renamed or shortened animation
 * fails here and not in the fight.
 */
#include "engine/skeleton/rig.h"
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using GrandpaRigsTest = WorldTest;

TEST_F(GrandpaRigsTest, EveryAnimationEventAndBoneThatTheCodeAsksForIsThere) {
  // A row holds a rig's path, its animations, each with the events awaited in it, and then its
  // bones. Empty braces ask for the animation alone; of these only evil_mouth_kill must also carry
  // an event, and only grandpa2 names bones.
  const RigUses uses[] = {
      {"levels/5_05B_PossessedGrandpa/rigs/grandpa2",
       {{"wave_glimkin", {}},
        {"evil_blink", {}},
        {"evil_scream", {}},
        {"evil_idle", {}},
        {"evil_mouth_close", {}},
        {"evil_sleep_reverse", {}},
        {"evil_fire_off", {}},
        {"evil_sleep_start", {}},
        {"evil_sleep", {}},
        {"evil_mouth_sleep_open", {}},
        {"evil_mouth_open", {}},
        {"evil_explosion_loop", {}},
        {"evil_explosion_end", {}},
        {"evil_walk_start", {}},
        {"evil_walk_loop", {}},
        {"evil_walk_reverse", {}},
        {"evil_fire", {}},
        {"evil_attack", {}},
        {"evil_suck", {}},
        {"evil_mouth_suck", {}},
        {"evil_mouth_kill", {"glimkin_death"}},
        {"evil_mouth_kill_loop", {}},
        {"evil_mouth_idle", {}},
        {"evil_suck_gather", {}}},
       {"flame", "knob_mount", "mouth"}},
      {"levels/5_05B_PossessedGrandpa/rigs/grandpa_knob", {{"evil_knob_on", {}}, {"evil_knob_off", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/explosions", {{"particle1", {}}, {"particle2", {}}, {"particle3", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/fireball", {{"animation", {}}}},
  };
  ExpectRigsHave(uses);
}

// He falls asleep over longer than the room takes to fade in, so that the fade never hides it.
TEST_F(GrandpaRigsTest, HisSleepOutlastsTheFade) {
  const std::shared_ptr<const Rig> rig = Rig::Load("levels/5_05B_PossessedGrandpa/rigs/grandpa2");
  // The 1.5 is the fade's length in seconds, written out here, so a change to the fade has to be
  // repeated by hand.
  EXPECT_GT(rig->FindAnimation("evil_sleep_start")->length, 1.5f);
}

}  // namespace
