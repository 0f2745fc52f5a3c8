/*
 * Changes the nest's looping animation and its stored state together, so that what is seen matches
 * what IsEmpty and HasEgg answer.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/nest.h"

void item_1_04F_Nest::RegisterItem() { onSceneStart.Add(this, &item_1_04F_Nest::OnSceneStart); }

void item_1_04F_Nest::OnSceneStart() {
  // Later scene starts keep whatever lies in it.
  if (scene->firstTime) OnEmptyNest();
}

void item_1_04F_Nest::OnEmptyNest() {
  animations->LoopFromStartPose("nest_empty");
  nestState = NestState::Empty;
}

void item_1_04F_Nest::OnEggInNest() {
  animations->LoopFromStartPose("nest_egg");
  nestState = NestState::Egg;
  scene->Item("Hollow")->Disable();
}

void item_1_04F_Nest::OnBallInNest() {
  animations->LoopFromStartPose("nest_ball");
  nestState = NestState::Ball;
  Globals::SaveGameWithBlocker(this, "BallInNest");
}

DESCRIBE(item_1_04F_Nest, AItem) { STORED(nestState); }
