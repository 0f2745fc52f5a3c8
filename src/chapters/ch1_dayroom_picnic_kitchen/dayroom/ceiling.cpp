/*
 * Brings down a piece of the ceiling, blocks the floor under it and saves the game. A restored
 * game runs the same fall at speed, without the shake and without saving again.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/ceiling.h"

DESCRIBE(item_1_03_Ceilling, AItem) { STATES(CeillingOk, CeillingBroken); }

void item_1_03_Ceilling::AwakeItem() { ceillingObstacle = ObstacleNamed("brokenCeilling_obstacle"); }

void item_1_03_Ceilling::RegisterItem() {
  animations->AddEventCallback("shake", this, [this] {
    if (!isDeserializing) Shake(0.07f, 0.5f);
  });
  ChangeState(State::CeillingOk);
}

void item_1_03_Ceilling::OnDeserialized() {
  if (IsIn(State::CeillingBroken)) RunRestoring(this, RestoreBrokenCeilling());
}

void item_1_03_Ceilling::CeillingOk_Enter() {
  ceillingObstacle->SetEnabled(false);
  HideAndDisable();
}

Sequence item_1_03_Ceilling::CeillingBroken_Enter() {
  co_await Fall();
  Globals::SaveGame("AfterCeillingFall");
}

// Hands the wait back unawaited, so the obstacle is already in place while the piece is still
// falling.
Wait item_1_03_Ceilling::Fall() {
  ShowAndEnable();
  ceillingObstacle->SetEnabled(true);
  return animations->Play("fall");
}

Sequence item_1_03_Ceilling::RestoreBrokenCeilling() {
  // Set before the fall and cleared after it, because the fast replay can raise the "shake" event
  // too.
  isDeserializing = true;
  SpeedUpAnimation();
  co_await Fall();
  SlowDownAnimation();
  isDeserializing = false;
}
