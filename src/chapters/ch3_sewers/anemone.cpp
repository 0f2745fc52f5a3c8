#include "chapters/ch3_sewers/anemone.h"

DESCRIBE(npc_3_01_Anemone, AItem) {
  FIELD(larvaType);
  FIELD(prepared);
  FIELD(attackHeadToo);
  FIELD(radiusAware);
  FIELD(radiusAttack);
  FIELD(radiusAwareForGK);
  FIELD(radiusAttackForGK);
  STATES(For301, For304B);
}

void npc_3_01_Anemone::AwakeItem() { highlightIfEnabled = false; }

void npc_3_01_Anemone::RegisterItem() { ChangeState(larvaType); }

void npc_3_01_Anemone::For301_Enter() {}

void npc_3_01_Anemone::For304B_Enter() {}

bool npc_3_01_Anemone::ShouldAttackGK() const { return false; }

bool npc_3_01_Anemone::RaycastToGK() const { return false; }

void mono_3_01_RegisterAnemoneBone::OnStart() {}
REGISTER(mono_3_01_RegisterAnemoneBone, Component);
