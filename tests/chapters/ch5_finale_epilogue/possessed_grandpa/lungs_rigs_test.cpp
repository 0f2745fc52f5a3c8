/*
 * Checks a table of rig names, animations and events against the rigs themselves, without loading
 * a level or playing a fight. The table is written by hand, so a name that changes in the lungs'
 * code has to change here too.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using LungsRigsTest = WorldTest;

// The closing slash matters, because Rig appends the name directly: "lung_hole" becomes
// "levels/5_05B_PossessedGrandpa/rigs/lung_hole".
constexpr char kRigs[] = "levels/5_05B_PossessedGrandpa/rigs/";

std::string Rig(const char* name) { return std::string(kRigs) + name; }

// The lungs, their blows and the hole, the blower, the suck monster, the moths and what the head plays among them:
// what their code plays and the events that it waits for.
TEST_F(LungsRigsTest, EveryAnimationAndEventThatTheLungsBlowerMonsterAndMothsAskForIsThere) {
  // These paths are named locals because the table takes them through c_str(), whose pointers last
  // only as long as the strings do.
  const std::string large = Rig("lung_large"), hole = Rig("lung_hole"), small = Rig("lung_small");
  const std::string longBlow = Rig("blow_long"), shortBlow = Rig("blow_short"), blower = Rig("chamber_blower");
  const std::string monster = Rig("suck_monster"), moth = Rig("inside_moth"), head = Rig("glimkin_head");
  const std::string pipe = Rig("lung_pipe");
  // Each animation is paired with the events expected in it, and empty braces ask for the
  // animation alone: "breath" needs three events, "burned" none.
  const RigUses uses[] = {
      {large.c_str(),
       {{"breath", {"blow_gather", "blow_start", "blow_end"}},
        {"burned", {}},
        {"flame_big0", {}},
        {"flame_big2", {}},
        {"flame_big3", {}},
        {"flame_big4", {}}}},
      {hole.c_str(), {{"on", {}}, {"off", {}}}},
      {small.c_str(), {{"animation", {"blower_start", "blower_end"}}, {"burned", {}}}},
      {longBlow.c_str(), {{"start", {}}, {"stop", {}}}},
      {shortBlow.c_str(), {{"start", {}}, {"stop", {}}}},
      {pipe.c_str(), {{"gather", {}}}},
      {blower.c_str(),
       {{"idle", {}},
        {"blow", {"blow_start", "blow_end"}},
        {"introduce", {"blow_start", "blow_end"}},
        {"off", {}},
        {"begin_level", {}}}},
      {monster.c_str(), {{"idle", {}}, {"suck", {}}, {"kill", {"red_screen"}}, {"kill_loop", {}}}, {"glowka"}},
      {moth.c_str(),
       {{"sleep", {}},
        {"sleep_twitch", {}},
        {"sleep_twitch2", {}},
        {"fly", {}},
        {"death1", {}},
        {"death2", {}},
        {"death3", {}}}},
      {head.c_str(),
       {{"lung_clog_start", {}},
        {"lung_clog_loop", {}},
        {"lung_clog_reverse", {}},
        {"smoke", {}},
        {"laugh", {}},
        {"death_spike", {}},
        {"moth_hurt", {}},
        {"death_moths", {}},
        {"death_moths_loop", {}}}},
  };
  // The rows are plain data until this call, so a rig or animation left out of them goes
  // unchecked.
  ExpectRigsHave(uses);
}

}  // namespace
