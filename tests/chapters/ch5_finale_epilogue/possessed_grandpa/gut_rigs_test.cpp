/*
 * Lists, rig by rig, the animations and events that the inside of the body relies on, and hands
 * the whole table to one shared check.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using GutRigsTest = WorldTest;

// Keeps its closing slash, since Rig() joins the name straight on: "hair" gives
// "levels/5_05B_PossessedGrandpa/rigs/hair".
constexpr char kRigs[] = "levels/5_05B_PossessedGrandpa/rigs/";

std::string Rig(const char* name) { return std::string(kRigs) + name; }

// The intestines, the heart and its gate, the hair and the pooled cells, puffs and drops: what their code plays and
// the events that it waits for.
TEST_F(GutRigsTest, EveryAnimationAndEventThatTheInsidesOfTheBodyAskForIsThere) {
  // The table takes c_str() pointers into these strings, so they are named locals that outlive the
  // check; a pointer from a temporary Rig(...) would dangle once the table's declaration ended.
  const std::string small = Rig("intestine_small"), farter = Rig("farter"), large = Rig("intestine_large");
  const std::string hair = Rig("hair"), heart = Rig("heart"), gate = Rig("heartgate");
  const std::string cloud = Rig("gas_cloud"), cell = Rig("blood_cell"), drop = Rig("blood_drop");
  // A name counts for its own rig only, so idle_mix is listed under four of them.
  const RigUses uses[] = {
      {small.c_str(), {{"idle_mix", {"spawn_cloud"}}, {"top_idle", {}}, {"connect_start", {}}, {"connect_loop", {}}}},
      {farter.c_str(), {{"begin_level", {}}, {"introduce", {}}, {"off", {}}}},
      {large.c_str(), {{"idle_mix", {}}, {"hole_idle", {}}, {"hole_goo", {"stain_start", "stain_end"}}}},
      {hair.c_str(), {{"idle", {}}, {"touch_loop", {}}}},
      {heart.c_str(), {{"idle_mix", {}}, {"beat", {}}, {"blink", {}}, {"introduce", {}}}},
      {gate.c_str(), {{"begin_level", {}}, {"introduction", {}}, {"idle", {}}, {"open", {}}}},
      {cloud.c_str(), {{"idle", {}}}},
      {cell.c_str(),
       {{"G1", {}},
        {"G2", {}},
        {"G3", {}},
        {"G4", {}},
        {"G5", {}},
        {"E1", {}},
        {"E2", {}},
        {"E3", {}},
        {"E4", {}},
        {"E5", {}},
        {"idle_mix", {}}}},
      {drop.c_str(), {{"idle", {}}}},
  };
  ExpectRigsHave(uses);
}

}  // namespace
