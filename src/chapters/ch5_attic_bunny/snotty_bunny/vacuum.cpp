#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"

void item_5_02_Vacuum::RegisterItem() {}
void item_5_02_Vacuum::OnLogic() {}
Sequence item_5_02_Vacuum::EnterPanelSequenceCoroutine() { co_return; }

void item_5_02_VacuumPipeHole::RegisterItem() {}
Sequence item_5_02_VacuumPipeHole::FixSequenceCoroutine() { co_return; }

void item_5_02_VacuumSwitch::RegisterItem() {}
void item_5_02_VacuumSwitch::OnDeserialized() {}
void item_5_02_VacuumSwitch::ButtonPressedEvent() {}
Sequence item_5_02_VacuumSwitch::SwitchUseSeqenceCoroutine() { co_return; }
Sequence item_5_02_VacuumSwitch::ButtonPressedSequenceCoroutine() { co_return; }

void mono_5_02_VacuumWind::OnStart() {}
void mono_5_02_VacuumWind::OnFrame() {}
void mono_5_02_VacuumWind::OnDeserialized() {}
Sequence mono_5_02_VacuumWind::WindSequenceCoroutine() { co_return; }
Sequence mono_5_02_VacuumWind::IdleSequenceCoroutine() { co_return; }

DESCRIBE(item_5_02_Vacuum, AItem) { STORED(pipeSuction); }
DESCRIBE(item_5_02_VacuumPipeHole, AItem) { STORED(holeFixed); }
DESCRIBE(item_5_02_VacuumSwitch, AItem) { STORED(turnOn); }
DESCRIBE(mono_5_02_VacuumWind, Component) {
  FIELD(walkingGlimkin);
  FIELD(rollingGlimkin);
  STORED(finishedFirstStage);
  STORED(headWithBody);
  STORED(inWind);
}
