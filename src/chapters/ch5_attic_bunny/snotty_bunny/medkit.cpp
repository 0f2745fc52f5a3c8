#include "chapters/ch5_attic_bunny/snotty_bunny/medkit.h"

void item_5_02_Medkit::SetOpen(bool value) { open = value; }
void item_5_02_Medkit::RegisterItem() {}
Sequence item_5_02_Medkit::ReachSequenceCoroutine() { co_return; }

void item_5_02_MedkitDoor::RegisterItem() {}
void item_5_02_MedkitDoor::DoorOpenEvent() {}
Sequence item_5_02_MedkitDoor::OpenRequestSequenceCoroutine() { co_return; }
Sequence item_5_02_MedkitDoor::DoorSequenceCoroutine() { co_return; }

void item_5_02_PlasterInMedkit::RegisterItem() {}
Sequence item_5_02_PlasterInMedkit::TakeSequenceCoroutine() { co_return; }

void item_5_02_ReturnFromMedkit::OnExit() { ReturnItem::OnExit(); }
Sequence item_5_02_ReturnFromMedkit::ReturnSequenceCoroutine() { co_return; }

void item_5_02_Plaster::RegisterItem() {}
void item_5_02_Plaster::OnTargetCollect() {}
bool item_5_02_Plaster::OnUse(Ref<AItem> /*target*/) { return false; }
void item_5_02_Plaster::AddPlasterToInventory() {}
Sequence item_5_02_Plaster::PlasterDropFromMedkitSequenceCoroutine() { co_return; }
Sequence item_5_02_Plaster::PickUpSequenceCoroutine() { co_return; }

void item_5_02_Transistor::RegisterItem() {}
void item_5_02_Transistor::OnTargetCollect() {}
bool item_5_02_Transistor::OnUse(Ref<AItem> /*target*/) { return false; }
void item_5_02_Transistor::TransistorInEvent() {}
Sequence item_5_02_Transistor::TakeSequenceCoroutine() { co_return; }
Sequence item_5_02_Transistor::UseOnTransistorPortSequenceCoroutine() { co_return; }

void item_5_02_TransistorPort::RegisterItem() {}
void item_5_02_TransistorPort::OnDeserialized() {}
void item_5_02_TransistorPort::TransistorIn() {}
void item_5_02_TransistorPort::OnClick() {}
Sequence item_5_02_TransistorPort::TransistorInSequenceCoroutine() { co_return; }

Ref<AnimationsFramework> mono_5_02_RotatinPaw::animationsFramework;
void mono_5_02_RotatinPaw::OnCreate() {}
void mono_5_02_RotatinPaw::OnStart() {}
void mono_5_02_RotatinPaw::OnFrame() {}

DESCRIBE(item_5_02_Medkit, AItem) { type.StoredProperty("Open", &Self::Open, &Self::SetOpen); }
REGISTER(item_5_02_MedkitDoor, AItem);
REGISTER(item_5_02_PlasterInMedkit, AItem);
REGISTER(item_5_02_ReturnFromMedkit, AItem);
DESCRIBE(item_5_02_Plaster, AItem) { FIELD(canPerformSave); }
REGISTER(item_5_02_Transistor, AItem);
DESCRIBE(item_5_02_TransistorPort, AItem) { STORED(transistorIn); }
DESCRIBE(mono_5_02_RotatinPaw, Component) {
  FIELD(startPosition);
  FIELD(offset);
  FIELD(rotate);
  FIELD(rotateTarget);
  FIELD(paw);
  FIELD(first);
  FIELD(time);
}
