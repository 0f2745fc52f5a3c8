#include "chapters/ch3_sewers/larva.h"

#include "engine/navigation/steering_agent.h"

void item_3_01_Larva::Reset() {
  ResetLarvae();
  canSeeGlimkin = true;
  chaseRefreshGlimkinPosition = true;
}

void item_3_01_Larva::ResetLarvae() {
  larvae.clear();
  for (const Ref<Object>& tagged : World::AllTagged("Larva")) {
    if (const Ref<item_3_01_Larva> larva = tagged->Find<item_3_01_Larva>()) larvae.push_back(larva);
  }
}

void item_3_01_Larva::SetEnabled(bool enabled) {
  if (const Ref<Object> mesh = object->FindChild("Mesh")) mesh->SetActive(enabled);
  enabledLarva2 = enabled;
}

void item_3_01_Larva::SetStartPosition(Vec3 start, bool setter) {
  startPosition = start;
  basePosition = start;
  if (setter) object->SetPosition(start);
}

void item_3_01_Larva::PrepareToEarthwormLarvaChase(const bool& /*electrocute*/, Vec3 /*firstTargetPos*/, int /*i*/) {}
void item_3_01_Larva::PrepareToEarthwormLarvaSpawnAfterDeath(int /*i*/) {}
void item_3_01_Larva::DeathOfearthwormLarva(bool /*withAnim*/) {}
Sequence item_3_01_Larva::FinalChaseSequenceCoroutine() { co_return; }
Sequence item_3_01_Larva::StartReturnToHelperLoopSequenceCoroutine(bool /*larva3_04B*/) { co_return; }
Sequence item_3_01_Larva::KillGlimkinSequenceCoroutine() { co_return; }
void item_3_01_Larva::AwakeItem() {}
void item_3_01_Larva::RegisterItem() {}
void item_3_01_Larva::For301_Enter() {}
void item_3_01_Larva::For304B_Enter() {}

DESCRIBE(item_3_01_Larva, AItem) {
  FIELD(larvaType);
  FIELD(logicEnabledOnStart);
  FIELD(chaseImmediately3_04B);
  FIELD(floatingSwarmOffset);
  FIELD(stopChaseDistance);
  FIELD(awareDistance);
  FIELD(attackDistance);
  FIELD(z);
  FIELD(floatingDistance);
  STORED(dead);
  STATES(For301, For304B);
}

void mono_3_01_LarvaeStopper::Stop(Ref<item_3_01_Larva> /*larva*/) {}
void mono_3_01_LarvaeStopper::OnCreate() {}
void mono_3_01_LarvaeStopper::OnStart() {}
Sequence mono_3_01_LarvaeStopper::StopSequenceCoroutine(Ref<item_3_01_Larva> /*larva*/) { co_return; }

DESCRIBE(mono_3_01_LarvaeStopper, Component) {
  FIELD(radius);
  FIELD(helper);
}
