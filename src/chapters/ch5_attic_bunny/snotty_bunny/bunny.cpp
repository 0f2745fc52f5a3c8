#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"

void npc_5_02_SnottyBunny::AwakeItem() {
  eatMoths = false;
  myStandHelper = World::Create("StandHelper_SnottyBunny", object);
  object->Child("Collider")->Get<BoxCollider>()->SetEnabled(false);
}

void npc_5_02_SnottyBunny::RegisterItem() {}
Ref<Object> npc_5_02_SnottyBunny::GetStandHelper() { return nullptr; }
void npc_5_02_SnottyBunny::OnDeserialized() {}
void npc_5_02_SnottyBunny::ChangeInteractToWalkingGlimkin() {}
void npc_5_02_SnottyBunny::HugEvent() {}
void npc_5_02_SnottyBunny::AimEvent() {}
void npc_5_02_SnottyBunny::RemoveSaltEvent() {}
void npc_5_02_SnottyBunny::AddSaltEvent() {}
void npc_5_02_SnottyBunny::RemoveDevirezEvent() {}
void npc_5_02_SnottyBunny::RemoveGlimkinEvent() {}
void npc_5_02_SnottyBunny::HideWalkingGlimkin() {}
void npc_5_02_SnottyBunny::ShowWalkingGlimkin() {}
void npc_5_02_SnottyBunny::StartOverrideBone() {}
void npc_5_02_SnottyBunny::StopOverrideBone() {}
Sequence npc_5_02_SnottyBunny::IdleSequenceCoroutine() { co_return; }
Sequence npc_5_02_SnottyBunny::SmellsGlimkinSequenceCoroutine() { co_return; }
Sequence npc_5_02_SnottyBunny::BarkAnimationSequenceCoroutine() { co_return; }
Sequence npc_5_02_SnottyBunny::FollowDevirezSeqienceCoroutine(bool /*forceAttack*/) { co_return; }
Sequence npc_5_02_SnottyBunny::ReturnFromFollowDevirezSeqienceCoroutine(Vec3 /*startPosition*/) { co_return; }
Sequence npc_5_02_SnottyBunny::EatDevirezSequenceCoroutine() { co_return; }
Sequence npc_5_02_SnottyBunny::EatMothsSequenceCoroutine() { co_return; }
Sequence npc_5_02_SnottyBunny::HugAnimationSequenceCoroutine() { co_return; }
void npc_5_02_SnottyBunny::OnTarget() {}
void npc_5_02_SnottyBunny::OnLogic() {}

DESCRIBE(npc_5_02_SnottyBunny, AItem) {
  STORED(eatMoths);
  FIELD(myStandHelper);
  STORED(dontThinkAnymore);
  FIELD(snottyPreparedToAttackGK);
  FIELD(eatGKinProgress);
  FIELD(hugEventReceived);
  STORED(loveInProgress);
  STORED(returningFromFollow);
  FIELD(startRotationEuler);
  STORED(followingDevirez);
  FIELD(aiming);
}
REGISTER(mono_5_02_Salt, Component);
REGISTER(mono_5_02_SnotBone, Component);
