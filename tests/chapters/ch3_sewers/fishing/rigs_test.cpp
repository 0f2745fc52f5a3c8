#include "engine/skeleton/rig.h"
#include "support/world_test.h"

using testing::UnorderedElementsAreArray;

namespace {

using FishingRigsTest = WorldTest;

std::vector<std::string> EventsOf(const Animation& animation) {
  std::vector<std::string> names;
  for (const Animation::Event& event : animation.events) names.push_back(event.name);
  return names;
}

// What the code plays on the worm, the boat and the fish, and the events it waits for. A name that a rig lacks would
// end the sequence that asks for it with the input locked, and without "remove_fish" the memory never ends.
TEST_F(FishingRigsTest, EveryAnimationEventAndSkinThatTheEndOfTheMemoryAsksForIsThere) {
  struct Uses {
    const char* rig;
    std::vector<std::pair<std::string, std::vector<std::string>>> animations;
    std::vector<std::string> skins;
  };
  const Uses uses[] = {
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
  for (const Uses& use : uses) {
    const std::shared_ptr<const Rig> rig = Rig::Load(use.rig);
    for (const auto& [name, events] : use.animations) {
      const Animation* animation = rig->FindAnimation(name);
      ASSERT_NE(animation, nullptr) << use.rig << ": " << name;
      EXPECT_GT(animation->length, 0) << use.rig << ": " << name;
      EXPECT_THAT(EventsOf(*animation), UnorderedElementsAreArray(events)) << use.rig << ": " << name;
    }
    for (const std::string& skin : use.skins) EXPECT_TRUE(rig->skins.Find(skin)) << use.rig << ": " << skin;
  }
}

}  // namespace
