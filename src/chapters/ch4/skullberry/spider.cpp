#include "chapters/ch4/skullberry/spider.h"

void npc_4_04B_Spider::AwakeItem() {}
void npc_4_04B_Spider::RegisterItem() {}
void npc_4_04B_Spider::OnDeserialized() {}
Vec3 npc_4_04B_Spider::RandomTarget() const { return object->Position(); }
float npc_4_04B_Spider::SpiderScallingMethod(float x) { return (x + 7) * -0.4f / 7 + 1.3f; }
void npc_4_04B_Spider::ChangeGlimkinToSpider() {}
void npc_4_04B_Spider::BloodStainEvent() {}
Sequence npc_4_04B_Spider::IdleWalk_Enter() { co_return; }
Sequence npc_4_04B_Spider::EatGlimkin_Enter() { co_return; }
Sequence npc_4_04B_Spider::Death_Enter() { co_return; }
Sequence npc_4_04B_Spider::RestoreSequenceCoroutine() { co_return; }
void npc_4_04B_Spider::OnSceneStart() {}
void npc_4_04B_Spider::AdvanceWalk() {}
DESCRIBE(npc_4_04B_Spider, AItem) {
  STORED(killedByGlimkin);
  STATES(IdleWalk, EatGlimkin, Death);
}
