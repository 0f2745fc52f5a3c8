/*
 * Gathers the puppets of objects tagged "Quake" and of their meshes into one shared list, then at
 * each quake rattles those near the chicken and shakes the camera by the boy's distance from it.
 * InitQuakeList has to run before StartQuake finds anything to rattle.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/quake.h"

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"

namespace {

constexpr int kQuakeTrack = 5;
constexpr float kRattlesWithin = 8;
constexpr float kFeltWithin = 18;

bool IsLiftedLid(Ref<Object> puppet) {
  return puppet->name == "skel_1_05B_lid" && MainRoom()->Item("PigHead")->IsIn(item_1_05B_PigHead::State::Open);
}

}  // namespace

REGISTER(mono_1_05B_QuakeManager, Component);

void mono_1_05B_QuakeManager::InitQuakeList() {
  // The list is static and outlives the component, so a second start would otherwise add to the
  // old entries.
  quakeList.clear();
  const auto add = [](Ref<Object> part) {
    if (const auto puppet = part->Find<AnimationsFramework>()) quakeList.push_back(puppet);
  };
  for (const Ref<Object>& thing : World::AllTagged("Quake")) {
    add(thing);
    for (const auto& [name, mesh] : thing->Get<AItem>()->meshes) add(mesh);
  }
}

void mono_1_05B_QuakeManager::StartQuake() {
  const Ref<Object> chicken = Chicken()->object;
  for (const Ref<AnimationsFramework>& puppet : quakeList) {
    if (Distance(puppet->object, chicken) < kRattlesWithin)
      puppet->Once(IsLiftedLid(puppet->object) ? "quake_open" : "quake", kQuakeTrack);
  }
  // At 9 units nearness is 0.5 and the shake 0.045; from 18 units on it stays at 0.01.
  const float nearness = 1 - std::min(Distance(Boy()->object, chicken) / kFeltWithin, 1.f);
  Shake(0.01f + 0.07f * nearness, 0.3f);
}
