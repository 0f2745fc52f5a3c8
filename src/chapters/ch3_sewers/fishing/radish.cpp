#include "chapters/ch3_sewers/fishing/radish.h"

Ref<item_3_03F_Radish_A> item_3_03F_Radish_A::GetRadish() {
  for (const Ref<item_3_03F_Radish_A>& radish : radishList) {
    if (radish->IsIn(State::NotUsed) && !radish->isDry) return radish;
  }
  return nullptr;
}

void item_3_03F_Radish_A::AwakeItem() { radishList.clear(); }

void item_3_03F_Radish_A::RegisterItem() {
  if (scene == MainRoom()) radishList.push_back(this);
  ChangeState(State::NotUsed);
}

DESCRIBE(item_3_03F_Radish_A, AItem) {
  STORED(isDry);
  STATES(NotUsed, Dry, Flying, FlyingInPlace, RandomNewPlace, Return, InWater, EatInProgress, Eaten, Spited);
}
