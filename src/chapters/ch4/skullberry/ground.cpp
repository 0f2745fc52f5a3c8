#include "chapters/ch4/skullberry/ground.h"

void item_4_04B_Ground::AwakeItem() {}
void item_4_04B_Ground::RegisterItem() { ChangeState(State::Roll); }
void item_4_04B_Ground::OnDeserialized() {}
Ref<Object> item_4_04B_Ground::GetStandHelper() { return AItem::GetStandHelper(); }
Ref<Object> item_4_04B_Ground::GetGlassStandHelper() { return AItem::GetStandHelper(); }
Vec3 item_4_04B_Ground::GetClickPosition() const { return InputManager::mousePosition3D; }
void item_4_04B_Ground::PostponeWalkFromGroundToGlassItem(Ref<AItem> item, Vec3 /*standPosition*/) {
  postponeItem = item;
}
void item_4_04B_Ground::PostponeWalkFromGlassToGroundItem(Ref<AItem> item, Vec3 /*standPosition*/) {
  postponeItem = item;
}
Sequence item_4_04B_Ground::JumpOnGlassSequenceCoroutine() { co_return; }
Sequence item_4_04B_Ground::JumpOnGroundSequenceCoroutine() { co_return; }
void item_4_04B_Ground::Roll_Enter() {}
void item_4_04B_Ground::OnTheGlass_Enter() {}
void item_4_04B_Ground::OnTheGround_Enter() {}
void item_4_04B_Ground::OnTarget() {}
void item_4_04B_Ground::OnOver() {}
void item_4_04B_Ground::OnGlassOver() {}
Sequence item_4_04B_Ground::JumpMoveSequenceCoroutine(Vec3 /*start*/, float /*dist*/, float /*time*/) { co_return; }
Sequence item_4_04B_Ground::RestoreOnGlassSequenceCoroutine() { co_return; }
Sequence item_4_04B_Ground::RestoreOnGroundSequenceCoroutine() { co_return; }
void item_4_04B_Ground::WalkOnAfterJump(bool /*up*/) {}
void item_4_04B_Ground::HoverWalk(State /*surface*/) {}
void item_4_04B_Ground::StartJump(Sequence (item_4_04B_Ground::* /*jump*/)()) {}
DESCRIBE(item_4_04B_Ground, AItem) {
  STORED(postponeJumpOnGlass);
  STORED(postponeJumpOnGround);
  STORED(onGlass);
  STORED(onGround);
  STATES(Roll, OnTheGlass, OnTheGround);
}

void item_4_04B_Glass::RegisterItem() {}
Ref<Object> item_4_04B_Glass::GetStandHelper() { return ground ? ground->GetGlassStandHelper() : nullptr; }
REGISTER(item_4_04B_Glass, AItem);

void mono_4_04B_ItemZForSpiderCustom::OnStart() {}
void mono_4_04B_ItemZForSpiderCustom::OnLateFrame() {}
DESCRIBE(mono_4_04B_ItemZForSpiderCustom, Component) {
  FIELD(moveable);
  FIELD(offsetY);
}
