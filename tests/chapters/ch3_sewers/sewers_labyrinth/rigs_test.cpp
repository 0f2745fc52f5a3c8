/*
 * Holds a table of the animation, event and bone names wanted from the rigs of the sewers
 * labyrinth, and hands it whole to a shared check. No level is loaded and no scene is played, so
 * it covers the names alone, not how the animations look or when they run.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using LabyrinthRigsTest = WorldTest;

// The table is written by hand: a name that the game code starts to use is covered only once it is
// added here too.
TEST_F(LabyrinthRigsTest, EveryAnimationEventAndBoneThatTheCodeAsksForIsThere) {
  // An entry gives the rig's path, its animations, each with the events wanted in it, and then its
  // bones. For the anemone, "attack_larva" needs the event "remove_larva", and the bones are
  // "root", "neck" and "head"; empty braces ask for nothing more.
  const RigUses uses[] = {
      {"cast/glimkin_head",
       {{"death", {}},
        {"idle", {}},
        {"death_larva", {"death_larva"}},
        {"clam_jump", {}},
        {"clam_jump_reverse", {}},
        {"lever_use", {}},
        {"lever_use_reverse", {}},
        {"hit", {"hit"}},
        {"electrocute_loop", {}},
        {"dream_start", {}},
        {"dream_loop", {"inhale", "exhale"}},
        {"dream_reverse", {}}},
       {"helper_larva_target"}},
      {"cast/glimkin_fish2",
       {{"laugh", {}},
        {"swim", {}},
        {"idle", {}},
        {"death_larva", {"death_larva_eye"}},
        {"death_larva_after_loop", {}},
        {"hit", {"hit"}},
        {"dream_start", {}},
        {"dream_loop", {"inhale", "exhale"}},
        {"dream_reverse", {}}},
       {"helper_larva_target"}},
      {"levels/3_01_SewersLabyrinth/rigs/dead_fish", {{"empty_start_head", {}}}, {}},
      {"cast/eelpout",
       {{"fin_loop", {}},
        {"comes", {}},
        {"love_begin", {}},
        {"love_loop", {}},
        {"electrocute_start", {}},
        {"electrocute_loop", {}},
        {"electrocute_reverse", {}},
        {"suprised", {}}},
       {"eye_near", "eye_far"}},
      {"levels/3_01_SewersLabyrinth/rigs/muck_heap", {{"idle", {}}, {"hit", {}}}, {}},
      {"cast/anemone",
       {{"idle", {}},
        {"prepare", {}},
        {"prepare_reverse", {}},
        {"aware_loop", {}},
        {"attack_gk_head", {"remove_gk_head"}},
        {"attack_gk_fish", {"remove_gk_fish"}},
        {"eat_loop", {}},
        {"spit_glimkin_head", {}},
        {"spit_glimkin_fish", {}},
        {"attack_larva", {"remove_larva"}},
        {"eat_finish", {}}},
       {"root", "neck", "head"}},
      {"levels/3_01_SewersLabyrinth/rigs/clam", {{"idle", {}}, {"action", {}}, {"idle_closed", {}}}, {}},
      {"levels/3_01_SewersLabyrinth/rigs/ubot_engine", {{"rotate_slow", {}}, {"rotate_fast", {}}}, {}},
      {"levels/3_01_SewersLabyrinth/rigs/ubot_handle", {{"turn_on", {}}, {"idle", {}}}, {}},
  };
  // The test asserts nothing itself, so its result rests on this call.
  ExpectRigsHave(uses);
}

}  // namespace
