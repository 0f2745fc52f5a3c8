#include "engine/skeleton/rig.h"
#include "support/world_test.h"

using testing::UnorderedElementsAreArray;

namespace {

using LabyrinthRigsTest = WorldTest;

// What the sewer's code plays on each puppet and what it waits for, by animation. A name that a rig lacks would end
// the sequence that asks for it, mostly with the input locked; an event that never comes stalls the story.
struct Uses {
  const char* rig;
  std::vector<std::pair<std::string, std::vector<std::string>>> animations;
  std::vector<std::string> bones;
};

std::vector<std::string> EventsOf(const Animation& animation) {
  std::vector<std::string> names;
  for (const Animation::Event& event : animation.events) names.push_back(event.name);
  return names;
}

TEST_F(LabyrinthRigsTest, EveryAnimationEventAndBoneThatTheCodeAsksForIsThere) {
  const Uses uses[] = {
      {"levels/3_01_SewersLabyrinth/rigs/glimkin_head",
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
      {"levels/3_01_SewersLabyrinth/rigs/glimkin_fish2",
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
  for (const Uses& use : uses) {
    const std::shared_ptr<const Rig> rig = Rig::Load(use.rig);
    for (const auto& [name, events] : use.animations) {
      const Animation* animation = rig->FindAnimation(name);
      ASSERT_NE(animation, nullptr) << use.rig << ": " << name;
      EXPECT_GT(animation->length, 0) << use.rig << ": " << name;
      EXPECT_THAT(EventsOf(*animation), UnorderedElementsAreArray(events)) << use.rig << ": " << name;
    }
    for (const std::string& bone : use.bones) EXPECT_TRUE(rig->FindBone(bone)) << use.rig << ": " << bone;
  }
}

}  // namespace
