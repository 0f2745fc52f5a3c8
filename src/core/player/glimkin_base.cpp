/*
 * Keeps one set of movement modes for all bodies of the protagonist and picks among them by
 * `moveTypeEnum`. A body's type says which mode it asks, while the mode's own `glimkin` says which
 * body it drives; SwitchMode brings the two into line.
 */
#include "core/player/glimkin_base.h"

#include "core/player/glimkin.h"
#include "core/player/move_fly.h"
#include "core/player/move_head.h"
#include "core/player/move_swim.h"
#include "core/player/move_walk.h"
#include "core/state/globals.h"
#include "engine/world/describe.h"
#include "presentation/lights/light_manager.h"

DESCRIBE(AGlimkin, Component) {
  FIELD(fakeLightManager);
  FIELD(onTargetOnlyWhenNear);
  STORED(moveTypeEnum);
  type.Shown("dead", &AGlimkin::dead);
  type.Shown("effort", &AGlimkin::effort);
  type.Shown("moving", [](AGlimkin& self) { return self.MoveSystem()->moving; });
  type.Shown("direction", [](AGlimkin& self) { return self.MoveSystem()->direction; });
}

MoveWalkComponent AGlimkin::MoveWalk;
MoveRollComponent AGlimkin::MoveRoll;
MoveSwimComponent AGlimkin::MoveSwim;
MoveFlyComponent AGlimkin::MoveFly;
MoveVomitComponent AGlimkin::MoveVomit;
MoveSpiderComponent AGlimkin::MoveSpider;

// Looks up Globals::glimkin at each check, so it follows the protagonist into another body.
// Without a protagonist it is false.
EndsWhen EndsWhenHeDies() {
  return {[] { return Globals::glimkin && Globals::glimkin->IsDoomed(); }};
}

AMoveComponent* AGlimkin::MoveSystem() const {
  switch (moveTypeEnum) {
    case MoveTypeEnum::Walk:
      break;
    case MoveTypeEnum::Roll:
      return &MoveRoll;
    case MoveTypeEnum::Swim:
      return &MoveSwim;
    case MoveTypeEnum::Fly:
      return &MoveFly;
    case MoveTypeEnum::Vomit:
      return &MoveVomit;
    case MoveTypeEnum::Spider:
      return &MoveSpider;
  }
  return &MoveWalk;
}

// The type has to be set first, because MoveSystem() goes by it: otherwise the old mode would take
// the body.
void AGlimkin::SwitchMode(MoveTypeEnum type) {
  moveTypeEnum = type;
  MoveSystem()->StartMoveObserver(object);
}

void AGlimkin::RenewModes() const {
  const auto renew = [this]<class Mode>(Mode& mode) {
    // A body that appears in the middle of a level must not take the wings from the dog.
    const bool drivesAnother = mode.glimkin && mode.glimkin->MoveSystem() == &mode && MoveSystem() != &mode;
    // The mode of this body's own type starts afresh in any case: a new walking body resets
    // MoveWalk, while MoveFly stays with a dog that is flying.
    if (!drivesAnother) mode = Mode();
  };
  renew(MoveWalk);
  renew(MoveRoll);
  renew(MoveSwim);
  renew(MoveFly);
  renew(MoveVomit);
  renew(MoveSpider);
}
