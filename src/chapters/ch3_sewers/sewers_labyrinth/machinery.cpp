#include "chapters/ch3_sewers/sewers_labyrinth/machinery.h"

REGISTER(item_3_01_Clam, AItem);

void item_3_01_Clam::RegisterItem() {}

DESCRIBE(item_3_01_SubmarineEngine, AItem) {
  STORED(turnOn);
  FIELD(windPower);
  FIELD(windVector2);
  FIELD(time);
  FIELD(windPowerFish);
  FIELD(windVector2Fish);
  FIELD(timeFish);
  FIELD(windRadius);
}

void item_3_01_SubmarineEngine::RegisterItem() {}

void item_3_01_SubmarineEngine::OnDeserialized() {}
