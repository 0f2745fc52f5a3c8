/*
 * Puts into one table what five rigs of the level must hold, their animations with the names that
 * go with them and one bone of the barrel, and leaves the checking to a shared helper.
 */
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using BarrelRigsTest = WorldTest;

// The folder is made a std::string first because two char pointers cannot be added; "faucet" gives
// levels/4_04B_Skullberry/rigs/faucet.
std::string RigOf(const char* name) { return std::string("levels/4_04B_Skullberry/rigs/") + name; }

TEST_F(BarrelRigsTest, TheBarrelTheFaucetTheCanAndHisBodyHaveWhatTheirCodeAsksFor) {
  // These strings need names of their own: the table below takes their c_str() pointers, and one
  // taken from a temporary would dangle once the declaration ended.
  const std::string barrel = RigOf("barrel"), faucet = RigOf("faucet"), can = RigOf("watering_can"),
                    above = RigOf("barrel_from_above"), body = RigOf("glimkin_spider");
  const RigUses uses[] = {
      {barrel.c_str(),
       {{"net_idle", {}},
        {"net_hit", {}},
        {"net_vomit", {"net_barrel_fall"}},
        {"barrel_net_fall", {}},
        {"trampoline_idle", {}},
        {"trampoline_vomit", {"trampoline_barrel_fall"}},
        {"trampoline_barrel", {}},
        {"barrel_trampoline_fall", {}}},
       {"barrel_body"}},
      {faucet.c_str(), {{"idle", {}}, {"touch", {}}}},
      {can.c_str(), {{"cocoon_idle", {}}, {"cocoon_hit", {}}, {"cocoon_vomit", {}}, {"empty", {}}, {"idle", {}}}},
      {above.c_str(),
       {{"idle", {}},
        {"idle_tap", {}},
        {"barrel_touch", {}},
        {"tap_attach", {}},
        {"watering_can_use", {}},
        {"watering_can_fill", {}}}},
      {body.c_str(),
       {{"barrel_touch", {"barrel_touch"}},
        {"barrel_look", {}},
        {"barrel_look_reverse", {}},
        {"tap_use", {"tap_touch"}},
        {"tap_take", {"tap_add", "tap_add_inventory"}},
        {"cocoon_touch", {"cocoon_touch"}},
        {"watering_can_take", {"watering_can_add", "watering_can_add_inventory"}},
        {"watering_can_use", {"watering_can_inventory_remove"}}}},
  };
  ExpectRigsHave(uses);
}

}  // namespace
