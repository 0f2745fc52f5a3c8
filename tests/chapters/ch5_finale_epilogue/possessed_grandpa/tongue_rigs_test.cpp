#include <gmock/gmock.h>

#include "engine/skeleton/rig.h"
#include "support/rig_uses.h"
#include "support/world_test.h"

namespace {

constexpr char kFighter[] = "levels/5_05B_PossessedGrandpa/rigs/tongue_glimkin";

using TongueRigsTest = WorldTest;

// What the tongue fight and the decoy play on their puppets, with the events that they wait for.
TEST_F(TongueRigsTest, ThePuppetsHaveWhatTheFightAndTheDecoyPlay) {
  const RigUses uses[] = {
      {kFighter,
       {{"close_loop", {}},
        {"close_reverse", {"open"}},
        {"attack_start", {"hit"}},
        {"attack_start_fast", {"hit"}},
        {"attack_loop", {"hit", "hit"}},
        {"attack_reverse_fast", {}},
        {"close_start", {"close"}},
        {"seed_attack", {"hit_by_seed"}},
        {"seed_failed", {}},
        {"seed_off", {}},
        {"death_start", {"death"}},
        {"death_loop", {}},
        {"happy_start", {}},
        {"happy_loop", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/tongue_evil",
       {{"idle", {}},
        {"mouth_prepare_loop", {}},
        {"mouth_attack_loop", {}},
        {"mouth_idle", {}},
        {"eye_hit_mix", {}},
        {"eye1_idle", {}},
        {"eye2_idle", {}},
        {"eye3_idle", {}},
        {"death_start", {"end_scene"}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/tongue_heart", {{"idle", {}}, {"death_start", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/spit", {{"spit1", {}}, {"spit2", {}}, {"spit3", {}}, {"spit4", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/decoy_grandpa",
       {{"happy_forward_mix", {}}, {"happy_loop", {}}, {"transform", {}}}},
      {"levels/5_05B_PossessedGrandpa/rigs/decoy_boy", {{"run", {}}, {"scared", {}}, {"hide_hand", {}}}},
  };
  ExpectRigsHave(uses);
}

float EventTime(const Animation& animation, std::string_view event) {
  for (const Animation::Event& each : animation.events) {
    if (each.name == event) return each.time;
  }
  ADD_FAILURE() << animation.name << " raises no " << event;
  return 0;
}

// A slow hand that stops pressing 0.7 s into the shortest warning can have queued one lap more than the lap it is in;
// the mouth must still be shut, after the tongue's way back and the shutting of the lips, before the seed arrives.
TEST_F(TongueRigsTest, ASlowHandShutsTheMouthBeforeTheSeedOfTheShortestWarning) {
  constexpr float kShortestWarning = 0.7f;
  constexpr float kSlowHand = 0.7f;
  const std::shared_ptr<const Rig> rig = Rig::Load(kFighter);
  const float seedFlight = EventTime(*rig->FindAnimation("seed_attack"), "hit_by_seed");
  const float shut = kSlowHand + 2 * rig->FindAnimation("attack_loop")->length +
                     rig->FindAnimation("attack_reverse_fast")->length +
                     EventTime(*rig->FindAnimation("close_start"), "close");
  EXPECT_GT(kShortestWarning + seedFlight, shut);
}

}  // namespace
