/*
 * Counts the boy's sideways steps while active and brings on a worse ache after each further
 * stretch. OnLogic measures and decides, the sequence raises the level and plays the matching
 * animation, and the boy's "death" event starts the game over.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/tummy_ache.h"

namespace {

constexpr float kWalkBetweenAches = 8;
constexpr int kFatalLevel = 8;

}  // namespace

DESCRIBE(item_1_05B_FartingManager, AItem) {
  type.Shown("fartLevel", &Self::fartLevel);
  STATES(Active, Disactivated);
}

void item_1_05B_FartingManager::RegisterItem() {
  OnBoyEvent("death", this, &item_1_05B_FartingManager::EventDeath);
  ChangeState(State::Disactivated);
  onLogic.Add(this, &item_1_05B_FartingManager::OnLogic);
}

void item_1_05B_FartingManager::Active_Enter() {
  fartLevel = 0;
  infinityDistanceGlobal = 0;
  // Starting from where he stands keeps earlier walking out of the sum.
  GlimkinPosXOld = Boy()->object->Position().x;
}

void item_1_05B_FartingManager::OnLogic() {
  if (!IsIn(State::Active)) return;
  const float x = Boy()->object->Position().x;
  // Steps count in both directions: 3 units right and 3 back add 6.
  infinityDistanceGlobal += std::abs(x - std::exchange(GlimkinPosXOld, x));
  // With startInterval still at 16, the first ache comes just past 24 units and the next about 8
  // later.
  if (infinityDistanceGlobal <= startInterval + kWalkBetweenAches) return;
  startInterval = infinityDistanceGlobal;
  RunLocked(FartLevelUpSequenceCoroutine());
}

Sequence item_1_05B_FartingManager::FartLevelUpSequenceCoroutine() {
  ++fartLevel;
  Boy()->StopMove();
  if (fartLevel == 1) {
    co_await BoyActs("tummy_ache_first_time");
    Boy()->animations->SetSkin("tummy_ache");
  } else if (fartLevel < kFatalLevel) {
    // Levels 2 to 7 pick one of four animations at random.
    co_await BoyActs(fmt::format("tummy_ache{}", 1 + Random::Index(4)));
  } else {
    co_await BoyPlays("tummy_death_start");
    BoyLoops("tummy_death_loop");
  }
}

void item_1_05B_FartingManager::EventDeath() {
  RunLocked(Boy()->StartGameOverSequenceCoroutine());
  Globals::SetAchievement("ACHIEVEMENT_6_NICE_TO_POO");
}
