#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"

// His three attacks, the walk, the fire and the sucks.

Sequence npc_5_05B_Grandpa2::Attack1_Enter() { co_return; }
Sequence npc_5_05B_Grandpa2::Attack2_Enter() { co_return; }
Sequence npc_5_05B_Grandpa2::Attack3_Enter() { co_return; }
Sequence npc_5_05B_Grandpa2::KilledByFire_Enter() { co_return; }
Sequence npc_5_05B_Grandpa2::WalkSequenceCoroutine(Ref<Object> /*target*/) { co_return; }
void npc_5_05B_Grandpa2::CkeckCollisions() {}
Sequence npc_5_05B_Grandpa2::FireSequenceCoroutine() { co_return; }
Sequence npc_5_05B_Grandpa2::SmallSuckSequenceCoroutine() { co_return; }
Sequence npc_5_05B_Grandpa2::GreatSuckSequenceCoroutine(float /*durationTime*/) { co_return; }
void npc_5_05B_Grandpa2::MouthDeathEvent() {}
void npc_5_05B_Grandpa2::UpdateSpeed() {}
bool npc_5_05B_Grandpa2::OnStartMove() { return true; }
