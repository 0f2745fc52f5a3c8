#include "engine/skeleton/rig.h"
#include "support/world_test.h"

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using ToiletBoyTest = WorldTest;

// He stands at this time scale, so what he plays lasts twice what the rig says.
constexpr float kStandingTimeScale = 0.5f;

std::shared_ptr<const Rig> Boy() { return Rig::Load("levels/2_04_DeverurPuzzle/rigs/glimkin"); }

// What an animation raises, its own and those of the animations it plays, in order.
std::vector<std::string> EventsOf(const Animation& animation) {
  std::vector<std::pair<float, std::string>> timed;
  for (const Animation::Event& event : animation.events) timed.emplace_back(event.time, event.name);
  for (const Animation::Passage& passage : animation.passages) {
    if (!passage.raisesEvents || passage.reversed) continue;
    for (const std::string& name : EventsOf(*passage.source)) timed.emplace_back(passage.start, name);
  }
  std::ranges::stable_sort(timed, {}, &std::pair<float, std::string>::first);
  std::vector<std::string> names;
  for (auto& [time, name] : timed) names.push_back(std::move(name));
  return names;
}

// The room's code waits for these events, and the monster turns every "death" of his into the game over.
TEST_F(ToiletBoyTest, EachAnimationRaisesWhatTheRoomWaitsFor) {
  const struct {
    const char* animation;
    std::vector<std::string> events;
  } cases[] = {
      {"elbow_pipe_take", {"hide_elbow_pipe", "add_inventory_elbow_pipe"}},
      {"button_press", {"button_press"}},
      {"button_press2", {"button_press2"}},
      {"flush_use", {"flush_use"}},
      {"fear", {"x_flip"}},
      {"effort_deverur_scream_start_3", {"death"}},
      {"tummy_ache1", {}},
      {"stomach_ache", {}},
      {"effort_death_start_0", {}},
      {"toilet_look", {}},
      {"laugh", {}},
  };
  const std::shared_ptr<const Rig> boy = Boy();
  for (const auto& [name, events] : cases) {
    const Animation* animation = boy->FindAnimation(name);
    ASSERT_NE(animation, nullptr) << name;
    EXPECT_THAT(EventsOf(*animation), ElementsAreArray(events)) << name;
  }
}

TEST_F(ToiletBoyTest, OnlyTheLastStageOfAScreamKillsHim) {
  std::vector<std::string> killers;
  for (const auto& [name, animation] : Boy()->animations) {
    if (name != "effort_deverur_scream_start_3" && std::ranges::count(EventsOf(*animation), "death") > 0) {
      killers.push_back(name);
    }
  }
  EXPECT_THAT(killers, IsEmpty());
}

TEST_F(ToiletBoyTest, EveryStageOfTheScreamIsThere) {
  const std::shared_ptr<const Rig> boy = Boy();
  for (const auto& [phase, stages] : {std::pair{"start", 4}, {"loop", 3}, {"reverse", 3}}) {
    for (int stage = 0; stage < stages; ++stage) {
      const std::string name = fmt::format("effort_deverur_scream_{}_{}", phase, stage);
      const Animation* animation = boy->FindAnimation(name);
      ASSERT_NE(animation, nullptr) << name;
      EXPECT_GT(animation->length, 0) << name;
    }
  }
}

// Longer, and the first scream's checkpoint is written before the bowl is done with; shorter, and he is free before
// the monster has shown itself.
TEST_F(ToiletBoyTest, HisFearOfTheRiseEndsWhileTheFirstScreamStillRuns) {
  const float played = Boy()->FindAnimation("fear")->length / kStandingTimeScale;
  EXPECT_GT(played, 0.9f);
  EXPECT_LT(played, 2.4f);
}

}  // namespace
