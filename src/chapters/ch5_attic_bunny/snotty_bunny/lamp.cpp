/*
 * Lets the bulb burn only while two separate flags hold: the switch's turnOn and the cables'
 * conduct. Animation events drive both: the dog's events set turnOn, and the head's event starts
 * the knot, whose end sets conduct. The lamp is never told of a change; OnLogic polls both flags
 * and compares the result with lightingOld to catch the moment of lighting or going dark. Switch
 * and cables may be dealt with in either order, and both call CheckConductEvent, so whichever
 * comes second disables the switch.
 */
#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"

#include "chapters/ch5_attic_bunny/snotty_bunny/fear.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"

namespace {

constexpr char kFixHint[] = "image_5_02B_hint01_fix_glim";
constexpr char kMothsHint[] = "image_5_02B_hint02_moths_to_glim";
// Moths this near the bulb beat against it, and knock it every so often.
constexpr float kAroundDistance = 0.5f;
constexpr float kShakeEvery = 0.5f;
// Serves the fade both ways, up and down.
constexpr float kLightUp = 0.06f;
// Between the short circuits at the knot.
constexpr float kSparkPause = 0.2f;

// The room knows its switch and its cables.
Ref<item_5_02_LampSwitch> TheSwitch(const SubGameScene& scene) {
  return scene.object->Get<scene_5_02_Main>()->lampSwitch;
}
Ref<item_5_02_Cables> TheCables(const SubGameScene& scene) { return scene.object->Get<scene_5_02_Main>()->cables; }

}  // namespace

// The flag is static and outlives the lamp object, so a new lamp must clear what an earlier one
// left.
void item_5_02_Lamp::AwakeItem() { lighting = false; }

void item_5_02_Lamp::RegisterItem() {
  fearObject = object->Child("ColliderDevirezFear")->Get<mono_5_02_DevirezFearObject>();
  mothsObject = scene->Npc<npc_5_02_Moths>("Moths");
  glimHelper = helpers["GlimHelper"];
  lampObstacle1 = scene->object->Child("LampObstacle1");
  lampObstacle2 = scene->object->Child("LampObstacle2");
  lampObstacle1->SetActive(false);
  lampObstacle2->SetActive(false);
  // Starting dark agrees with lightingOld being false, so the first burning frame counts as a
  // change and fades the light in.
  lightManager->StartFadeOut(0);
  onLogic.Add(this, &item_5_02_Lamp::OnLogic);
}

void item_5_02_Lamp::OnLogic() {
  const Vec3 centre = glimHelper->Position();
  // Depth is ignored: a moth in front of the bulb or behind it counts as near.
  mothsAround = std::ranges::any_of(mothsObject->moths, [&centre](const npc_5_02_Moths::Moth& moth) {
    return Globals::Vector3DistanceXY(moth.gameObject->Position(), centre) < kAroundDistance;
  });
  if (mothsAround && !lampHintForgetten) {
    ForgetHint(kMothsHint);
    lampHintForgetten = true;
  }

  const bool still = animations->Playing().empty();
  if (mothsAround) {
    time += Time::Delta();
    // The timer restarts even if an animation is still playing; that knock is then skipped, and
    // the next chance comes half a second later.
    if (time > kShakeEvery) {
      time = 0;
      if (still) animations->Once(Random::Index(2) == 1 ? "hit2" : "hit");
    }
  } else if (mothsAroundOld) {
    animations->Once("last_hit");
  } else if (still) {
    animations->Once("idle");
  }

  // Set afresh on each pass, so the dog's fear follows the lamp's present state and not just its
  // changes.
  fearObject->Disable();
  lighting = TheSwitch(*scene)->turnOn && TheCables(*scene)->conduct;
  if (lighting) fearObject->Enable();
  if (lighting && !lightingOld) {
    animations->SetSkin("on");
    ForgetHint(kFixHint);
    lightManager->StartFadeIn(kLightUp);
    lampObstacle1->SetActive(true);
    lampObstacle2->SetActive(true);
  } else if (!lighting && lightingOld) {
    animations->SetSkin("default");
    lightManager->StartFadeOut(kLightUp);
  }
  lightingOld = lighting;

  if (lighting) {
    flashTime -= Time::Delta();
    if (flashTime < 0) {
      lightManager->StartShock(0.8f, 1, Random::Range(0.08f, 0.12f));
      flashTime = Random::Range(1, 6);
    }
  } else {
    // Zero makes the flicker due as soon as the lamp lights; after that the gaps are random,
    // between 1 and 6.
    flashTime = 0;
  }
  mothsAroundOld = mothsAround;
}

void item_5_02_LampSwitch::RegisterItem() {
  const Ref<AnimationsFramework> dog = Globals::devirez->ShownAnimations();
  dog->AddEventCallback("switch_on", this, &item_5_02_LampSwitch::SwitchOnEvent);
  dog->AddEventCallback("switch_off", this, &item_5_02_LampSwitch::SwitchOffEvent);
  onTarget.Add(this, Locked(&item_5_02_LampSwitch::TargetSequenceCoroutine));
  turnOn = false;
}

Sequence item_5_02_LampSwitch::TargetSequenceCoroutine() {
  const Ref<AnimationsFramework> dog = Globals::devirez->ShownAnimations();
  // The animation is chosen before turnOn changes: the flag flips in the middle of the play, at
  // the dog's event.
  co_await dog->Play(turnOn ? "switch_off" : "switch_on");
  dog->Loop("fly_happy");
}

void item_5_02_LampSwitch::SwitchOnEvent() {
  animations->Once("turn_on");
  turnOn = true;
  CheckConductEvent();
}

void item_5_02_LampSwitch::SwitchOffEvent() {
  animations->Once("turn_off");
  turnOn = false;
  scene->Npc<npc_5_02_Moths>("Moths")->TurnOffLightEvent();
}

// Needs both flags, so a switch turned on over loose cables can still be turned off.
void item_5_02_LampSwitch::CheckConductEvent() {
  if (TheCables(*scene)->conduct && turnOn) Disable();
}

// The switch shows where it was left.
void item_5_02_LampSwitch::OnDeserialized() {
  if (turnOn) {
    SwitchOnEvent();
  } else {
    SwitchOffEvent();
  }
}

void item_5_02_Cables::RegisterItem() {
  electroAnimations = meshes["skel_5_02_cable_electro"]->Get<AnimationsFramework>();
  Run(ElectroShortSequenceCoroutine());
  OnBoyEvent("cable_tie", this, &item_5_02_Cables::CableTieEvent);
  animations->Loop("idle");
  onTarget.Add(this, Locked(&item_5_02_Cables::TargetSequenceCoroutine));
}

// The head pulls the two ends together with its teeth, facing the wall.
Sequence item_5_02_Cables::TargetSequenceCoroutine() {
  Boy()->StopMove();
  Boy()->object->SetLocalRotation(0);
  Boy()->MoveSystem()->direction = Glimkin::kLeft;
  co_await BoyPlays("cable_tie");
  Boy()->MoveSystem()->direction = Glimkin::kRight;
}

// The knot runs on its own, beside the head's sequence, which waits only for the head's animation.
void item_5_02_Cables::CableTieEvent() { Run(ConductSequenceCoroutine()); }

Sequence item_5_02_Cables::ConductSequenceCoroutine() {
  Disable();
  co_await animations->Play("knot");
  // Set only after the knot is finished, so with the switch already on the lamp stays dark until
  // then.
  conduct = true;
  TheSwitch(*scene)->CheckConductEvent();
}

void item_5_02_Cables::OnDeserialized() {
  if (conduct) RunRestoring(this, ConductSequenceCoroutine());
}

// While the lamp burns, the knot crackles.
Sequence item_5_02_Cables::ElectroShortSequenceCoroutine() {
  float t = 0;
  electroAnimations->Once("nothing");
  while (true) {
    // Time also gathers while the lamp is dark, so the first spark needs no further wait. It
    // stands still during a short circuit, so the pause counts from the spark's end: at 0.06 a
    // frame, the fourth frame reaches 0.24 and passes 0.2.
    t += Time::Delta();
    if (conduct && TheSwitch(*scene)->turnOn && t > kSparkPause) {
      t = 0;
      co_await electroAnimations->Play(fmt::format("short_circuit{}", 1 + Random::Index(3)));
      electroAnimations->Once("nothing");
    }
    // Without this wait a pass that makes no spark would loop forever within one frame.
    co_await NextFrame();
  }
}

DESCRIBE(item_5_02_Lamp, AItem) {
  FIELD(lighting);
  FIELD(mothsAround);
  FIELD(mothsAroundOld);
  FIELD(time);
  FIELD(flashTime);
  FIELD(lightingOld);
  FIELD(lampHintForgetten);
}
DESCRIBE(item_5_02_LampSwitch, AItem) { STORED(turnOn); }
DESCRIBE(item_5_02_Cables, AItem) { STORED(conduct); }
