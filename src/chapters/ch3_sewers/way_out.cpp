/*
 * Turns a hover or his arrival at a sewer's way out into a single locked run of the exit sequence.
 */
#include "chapters/ch3_sewers/way_out.h"

namespace {

constexpr float kHoverReach = 3;
// A hover orders the swim there again after this long.
constexpr float kReorderAfter = 1;

}  // namespace

void SewerWayOut::RegisterItem() {
  onTarget.Add(this, &SewerWayOut::OnTarget);
  onOver.Add(this, &SewerWayOut::OnOver);
}

bool SewerWayOut::WithinHoverReach() const { return Distance(Boy()->object, object) < kHoverReach; }

void SewerWayOut::OnOver() {
  // Zero on the first hover frame and after each reset below, so the swim is not ordered anew
  // every frame.
  if (overTime == 0) Boy()->MoveSystem()->StartMove(GetStandPosition());
  overTime += Time::Delta();
  if (overTime > kReorderAfter) overTime = 0;
  if (WithinHoverReach()) OnTarget();
}

void SewerWayOut::OnTarget() {
  if (std::exchange(leaving, true)) return;
  RunLocked(ExitSequence());
}
