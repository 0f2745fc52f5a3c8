/*
 * Eases a branch's load to its new value and adds it, with a sine for the wind, to the start
 * position each frame.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/branch.h"

#include "chapters/chapter.h"

namespace {

constexpr float kSpringTime = 4.2f;

}  // namespace

void tree_1_04F_Branch::SetLoad(float load, Bending bending) {
  if (bending == Bending::Immediate) actLoad = load;
  // Starting from the present load keeps a change in mid-spring from jumping; Immediate makes
  // start and end equal.
  startLoad = actLoad;
  destLoad = load;
  progress = 0;
}

void tree_1_04F_Branch::OnFrame() {
  Globals::IncrementProgress(progress, kSpringTime);
  actLoad = Eased(Ease::easeOutElastic, startLoad, destLoad, progress);

  time += Time::Delta() / 0.4f;
  const Vec2 offsetWind = Vec2(0.02f, 0.1f) * windScale * std::sin(time + startPosition.x) - 0.2f;
  const Vec2 offsetFlappy = Vec2(0.1f, 1) * actLoad;
  object->SetPosition(startPosition + offsetWind + offsetFlappy);
}

DESCRIBE(tree_1_04F_Branch, Component) { FIELD(windScale); }
