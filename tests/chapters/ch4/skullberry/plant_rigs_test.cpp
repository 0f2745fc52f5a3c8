/*
 * Checks the level's rigs in two ways. The first test gathers the animations, the names that go
 * with them and the bones of nine rigs in one table for a shared helper. The second loads the
 * plant's rig itself and follows its parent links, since a list of bone names does not tell which
 * bone hangs from which.
 */
#include "engine/skeleton/rig.h"
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

using SkullberryRigsTest = WorldTest;

constexpr char kRigs[] = "levels/4_04B_Skullberry/rigs/";

std::string RigOf(const char* name) { return std::string(kRigs) + name; }

TEST_F(SkullberryRigsTest, ThePlantItsVomitItsTargetsAndTheMothDogHaveWhatTheirCodeAsksFor) {
  const std::string skullberry = RigOf("skullberry"), vomit = RigOf("vomit"), net = RigOf("net"),
                    pot = RigOf("hanging_pot"), mask = RigOf("hanging_pot_mask"), bathtub = RigOf("bathtub"),
                    obstacle = RigOf("obstacle"), devirez = RigOf("devirez"), web = RigOf("devirez_web");
  // An entry holds the rig's path, its animations and then its bones; the mask's middle list is
  // empty, so only its bone "rim" is asked for.
  const RigUses uses[] = {
      {skullberry.c_str(),
       {{"sleep", {}},
        {"sleep_reverse", {"eyes_open"}},
        {"laugh_start", {}},
        {"laugh_reverse", {}},
        {"idle", {}},
        {"prepare_start", {}},
        {"prepare_loop", {}},
        {"vomit_start", {}},
        {"vomit_loop", {}},
        {"vomit_reverse", {}},
        {"death_start", {"eyes_close"}}},
       {"berry_mount", "berry", "rzyg", "rzyg_rotator", "mouth", "eye1", "eye2"}},
      {vomit.c_str(), {{"fly1", {}}, {"fly2", {}}, {"fly3", {}}, {"splash", {}}}},
      {net.c_str(), {{"idle", {}}, {"vomit", {}}}},
      {pot.c_str(), {{"main_idle", {}}, {"vomit_hit", {}}}, {"pot", "helper_vomit"}},
      {mask.c_str(), {}, {"rim"}},
      {bathtub.c_str(), {{"idle", {}}, {"hit", {}}}},
      {obstacle.c_str(), {{"idle", {}}, {"hit", {}}}},
      {devirez.c_str(),
       {{"tangled_bark", {}},
        {"tangled_twitch", {}},
        {"tangled_idle", {}},
        {"tangled_fear", {}},
        {"tangled_vomit_comes", {}},
        {"tangled_vomit_loop", {}},
        {"tangled_death_start", {}},
        {"tangled_death_loop", {"death"}},
        {"tangled_free_start", {}},
        {"fly_happy", {}}}},
      {web.c_str(), {{"idle", {}}}, {"knot"}},
  };
  ExpectRigsHave(uses);
}

// The stream below the mouth is turned by hand to hang straight down, so it must be a child of the bone that turns the
// head, below the bone that bobs it.
TEST_F(SkullberryRigsTest, TheStreamHangsFromTheTurningHeadWhichHangsFromTheBobbingOne) {
  const std::shared_ptr<const Rig> rig = Rig::Load(RigOf("skullberry"));
  const auto parentOf = [&](std::string_view bone) {
    const std::optional<int> index = rig->FindBone(bone);
    // A missing bone is reported by its name and the lambda goes on; the empty string it then
    // returns fails the caller's comparison too.
    EXPECT_TRUE(index) << bone;
    return index ? rig->bones[rig->bones[*index].parent].name : std::string();
  };
  // Only the direct parent counts, so a bone put in between fails the test: upwards the chain runs
  // rzyg_rotator, rzyg, berry, berry_mount.
  EXPECT_EQ(parentOf("rzyg_rotator"), "rzyg");
  EXPECT_EQ(parentOf("rzyg"), "berry");
  EXPECT_EQ(parentOf("berry"), "berry_mount");
}

}  // namespace
