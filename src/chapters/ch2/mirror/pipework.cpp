// The pipes behind the glass: the hatch, the valve, the elbow on its screw, the tap, the gauge and the rattles.

#include "chapters/ch2/mirror/mirror.h"

namespace {

// The needle's angle at a progress of 1. With all parts right progress is 1.02, so it settles
// around -138.7, and with one part missing around -92.5.
constexpr float kNeedleAtFull = -136;

// Gives null for a name that has not registered, and StartRattle and StopRattle then do nothing.
Ref<mono_2_04A_PipeThrilling> Rattle(std::string_view name) {
  const auto found = mono_2_04A_PipeThrilling::pipeDictionary.find(name);
  return found == mono_2_04A_PipeThrilling::pipeDictionary.end() ? nullptr : found->second;
}
void StartRattle(std::string_view name) {
  if (const Ref<mono_2_04A_PipeThrilling> rattle = Rattle(name)) rattle->StartThrill();
}
void StopRattle(std::string_view name) {
  if (const Ref<mono_2_04A_PipeThrilling> rattle = Rattle(name)) rattle->StopThrill();
}

// The rattles are the level's, and the next level registers its own.
const bool forgetsRattlesWithItsLevel = [] {
  // The constant exists to run this lambda once during static initialisation, so the callback is
  // in place without any pipe having to add it.
  Globals::OnLevelLeft().Add([] { mono_2_04A_PipeThrilling::pipeDictionary.clear(); });
  return true;
}();

}  // namespace

// The hatch

DESCRIBE(item_2_04A_Cutout, AItem) { STATES(Close, Open); }

void item_2_04A_Cutout::AwakeItem() { SetStateWithoutSteps(State::Close); }

void item_2_04A_Cutout::RegisterItem() {
  animations->Once("close");
  onClick.Add(this, &item_2_04A_Cutout::OnClick);
}

// A checkpoint may have been written in the middle of a turn, which the part would never finish.
void item_2_04A_Cutout::OnDeserialized() {
  // The pose is rebuilt from the stored state alone. Enable undoes the Disable of a turn that was
  // under way.
  animations->Once(IsIn(State::Open) ? "open" : "close");
  Enable();
}

void item_2_04A_Cutout::OnClick() { Run(IsIn(State::Open) ? CloseSequenceCoroutine() : OpenSequenceCoroutine()); }

Sequence item_2_04A_Cutout::OpenSequenceCoroutine() {
  animations->Once("open");
  // No tap gets through until the turn is over, or a second sequence would run against this one.
  Disable();
  co_await animations->ToEnd();
  PlaySound("Pipes_rattle1");
  // Set only after the animation, whereas closing sets its state first. Until then Logic still
  // sees a shut hatch and keeps the pressure at 0.
  SetStateWithoutSteps(State::Open);
  Enable();
}

Sequence item_2_04A_Cutout::CloseSequenceCoroutine() {
  SetStateWithoutSteps(State::Close);
  animations->Once("close");
  Disable();
  StopSound("Pipes_rattle1");
  co_await animations->ToEnd();
  Enable();
}

// Shut as by a tap, the rattle of the water behind it with it, or the rattle would go on for the rest of the level.
void item_2_04A_Cutout::Reset() {
  SetStateWithoutSteps(State::Close);
  animations->Once("close");
  StopSound("Pipes_rattle1");
  Enable();
}

// The valve

DESCRIBE(item_2_04A_Valve, AItem) { STATES(Close, Open); }

void item_2_04A_Valve::AwakeItem() { SetStateWithoutSteps(State::Close); }

void item_2_04A_Valve::RegisterItem() {
  animations->Once("close");
  onClick.Add(this, &item_2_04A_Valve::OnClick);
  onLogic.Add(this, &item_2_04A_Valve::PipeLogic);
}

void item_2_04A_Valve::OnDeserialized() {
  animations->Once(IsIn(State::Open) ? "open" : "close");
  Enable();
}

void item_2_04A_Valve::OnClick() { Run(IsIn(State::Open) ? CloseSequenceCoroutine() : OpenSequenceCoroutine()); }

Sequence item_2_04A_Valve::OpenSequenceCoroutine() {
  // Unlike the hatch, the valve counts as open from the start of its turn, so the gauge begins to
  // rise while the wheel is still moving.
  SetStateWithoutSteps(State::Open);
  animations->Once("open");
  Disable();
  co_await animations->ToEnd();
  Enable();
}

Sequence item_2_04A_Valve::CloseSequenceCoroutine() {
  SetStateWithoutSteps(State::Close);
  animations->Once("close");
  Disable();
  co_await animations->ToEnd();
  Enable();
}

void item_2_04A_Valve::Reset() {
  SetStateWithoutSteps(State::Close);
  animations->Once("close");
  Enable();
}

void item_2_04A_Valve::PipeLogic() {
  if (mono_2_04A_PipeThrilling::pipeDictionary.empty()) return;
  const Ref<scene_2_04A_Mirror> mirror = scene.As<scene_2_04A_Mirror>();
  // The scene fills in these references in its OnStart, so they are tested before use. Together
  // with the open valve this is the same set of conditions that brings waterProgress to 1.02.
  const bool waterThrough = mirror->pipe && mirror->pipe->state == 3 && mirror->cutout &&
                            mirror->cutout->IsIn(item_2_04A_Cutout::State::Open);
  if (waterThrough && IsIn(State::Open)) {
    // Called again in each frame while the water runs; StartThrill ignores the repeats.
    StartRattle("skel_2_04_A_valve");
  } else {
    StopRattle("skel_2_04_A_valve");
  }
}

// The elbow

DESCRIBE(item_2_04A_Pipe, AItem) {
  STORED(state);
  STORED(pipeUsed);
}

void item_2_04A_Pipe::AwakeItem() {
  state = 0;
  rendererWaterPouring = meshes["skel_2_04_A_water_pouring"]->Find<Renderer>();
}

void item_2_04A_Pipe::RegisterItem() {
  animations->Once("screw_only");
  rendererWaterPouring->SetEnabled(false);
  WaterPouringLogic();
  onClick.Add(this, &item_2_04A_Pipe::OnClick);
  onLogic.Add(this, &item_2_04A_Pipe::OnLogic);
}

void item_2_04A_Pipe::OnDeserialized() {
  // Goes first because it looks up the hatch, which the next test needs.
  WaterPouringLogic();
  // Only the water running through it holds it; a turn that a checkpoint cut short does not.
  if (state != 3 || !cutout || !cutout->IsIn(item_2_04A_Cutout::State::Open)) Enable();
  animations->SetStartPose();
  // Position 2 is shown by playing turn2. Position 0 with the elbow placed keeps the start pose,
  // and without it shows the bare screw.
  if (state != 0) {
    animations->Once(fmt::format("turn{}", state));
  } else if (!pipeUsed) {
    animations->Once("screw_only");
  }
}

void item_2_04A_Pipe::OnClick() {
  if (!pipeUsed) {
    Boy()->BetterNot(this);
    return;
  }
  Run(RotatePipeSequenceCoroutine());
}

Sequence item_2_04A_Pipe::RotatePipeSequenceCoroutine() {
  Disable();
  // The animation is named after the position it leads to, counted from 1: from 0 it is turn1, and
  // from 3 it is turn4, which ends at position 0.
  animations->Once(fmt::format("turn{}", state + 1));
  if (state == 2) {
    // Position 3 lets the water through only once the elbow has come round to it.
    co_await animations->ToEnd();
    state = 3;
    co_await animations->ToEnd();
  } else {
    // Takes effect at once, so an elbow leaving position 3 stops carrying water as soon as it
    // starts to turn. From 3 this gives (3 + 1) % 4 = 0.
    state = (state + 1) % 4;
    co_await animations->ToEnd();
  }
  // With the hatch shut the elbow can still be turned past 3. If the hatch opens later, PipesLogic
  // locks it there.
  const bool locksInPlace = state == 3 && cutout && cutout->IsIn(item_2_04A_Cutout::State::Open);
  if (!locksInPlace) Enable();
}

void item_2_04A_Pipe::WaterPouringLogic() {
  // The hatch is looked up once and then kept. Until the scene exists and has found its own hatch,
  // this gives up and tries again on the next call.
  if (!cutout) {
    const Ref<SubGameScene> mirror = GameSceneManager::GetSceneWithName("Subroom_Mirror");
    if (!mirror) return;
    cutout = mirror.As<scene_2_04A_Mirror>()->cutout;
    if (!cutout) return;
  }
  const bool open = cutout->IsIn(item_2_04A_Cutout::State::Open);
  // At position 3 the water goes through the elbow, and no longer pours out of the hatch.
  const bool pours = open && state != 3;
  // Runs every frame, so the renderer is touched only when the answer changes.
  if (rendererWaterPouring->IsEnabled() != pours) rendererWaterPouring->SetEnabled(pours);
  if (state == 3 && open) {
    // Asking first keeps the sound from being started anew in each frame.
    if (!IsSoundPlaying("Pipes_rattle2")) PlaySound("Pipes_rattle2");
    return;
  }
  if (IsSoundPlaying("Pipes_rattle2")) StopSound("Pipes_rattle2");
}

void item_2_04A_Pipe::PipesLogic() {
  if (mono_2_04A_PipeThrilling::pipeDictionary.empty() || !cutout) return;
  if (cutout->IsIn(item_2_04A_Cutout::State::Open)) {
    StartRattle("skel_2_04_A_water_pouring");
    if (state == 3) {
      // Locks the elbow while the water runs through it, also when it was turned to 3 before the
      // hatch was opened.
      Disable();
      StartRattle("image_2_04_A_rura7");
    }
  } else {
    StopRattle("skel_2_04_A_water_pouring");
    StopRattle("image_2_04_A_rura7");
  }
  // Covers the open hatch with the elbow at another position, where the branch above leaves this
  // rattle alone.
  if (state != 3) StopRattle("image_2_04_A_rura7");
}

void item_2_04A_Pipe::OnLogic() {
  // The order matters: this call finds the hatch, without which PipesLogic does nothing.
  WaterPouringLogic();
  PipesLogic();
}

void item_2_04A_Pipe::Reset() {
  animations->Once("turn1");
  state = 0;
}

// The tap

DESCRIBE(item_2_04A_Tap, AItem) { FIELD(tapUsedPropertly); }

void item_2_04A_Tap::RegisterItem() {
  onClick.Add(this, &item_2_04A_Tap::OnClick);
  onSceneStart.Add(this, &item_2_04A_Tap::OnSceneStart);
}

void item_2_04A_Tap::OnClick() { Run(TapSequenceCoroutine()); }

Sequence item_2_04A_Tap::TapSequenceCoroutine() {
  animations->Once("use_tap");
  // Uses the pressure that the scene's Logic last worked out: 1.02 passes, 0.68 does not, and then
  // the tap just plays its animation.
  if (scene_2_04A_Mirror::waterProgress > 1) {
    scene.As<scene_2_04A_Mirror>()->WaterSplash();
    // From here on OnExitScream does nothing, so the monster's approach no longer throws him out.
    tapUsedPropertly = true;
  }
  co_await NextFrame();
}

void item_2_04A_Tap::OnSceneStart() { tapUsedPropertly = false; }

// The gauge

DESCRIBE(mono_2_04A_Meter, Component) {}

// The target is static, so the scene can set it without knowing the gauge, and any gauge would
// share it.
void mono_2_04A_Meter::SetProgress(float p) { rotDest.z = p * kNeedleAtFull; }

void mono_2_04A_Meter::OnFrame() {
  time += Time::Delta() * 25;
  // Covers a share of the remaining way in each frame, about 2.5% at 60 frames a second, so the
  // needle slows as it nears its target.
  rot += (rotDest - rot) * 1.5f * Time::Delta();
  // The sine is taken without its sign, so the needle trembles to one side only: by up to 5
  // degrees at rest and about 21.6 at -138.7. It is added when drawing and never kept in rot, or
  // the easing would chase it.
  const float tremble = (rot.z * 0.12f - 5) * std::abs(std::sin(time));
  object->SetRotation(rot.z + tremble);
}

// The rattles

DESCRIBE(mono_2_04A_PipeThrilling, Component) { FIELD(progress); }

// Names are added in OnStart, so this relies on the pipes being created before the first of them
// starts.
void mono_2_04A_PipeThrilling::OnCreate() { pipeDictionary.clear(); }

void mono_2_04A_PipeThrilling::OnStart() {
  // emplace keeps the first entry, so a second pipe of the same name is logged and cannot be
  // reached by that name.
  if (!pipeDictionary.emplace(object->name, this).second)
    Log::Error("mono_2_04A_PipeThrilling Error: a second pipe is named '{}'", object->name);
  startPosition = object->Position();
}

void mono_2_04A_PipeThrilling::StartThrill() {
  // Starts only from stillness. Callers repeat this in each frame, and going back to 0 each time
  // would freeze the shake at its beginning.
  if (progress < 0) progress = 0;
}

void mono_2_04A_PipeThrilling::StopThrill() {
  progress = -1;
  offset = Vec3(0);
  rotation.z = 0;
}

void mono_2_04A_PipeThrilling::OnFrame() {
  if (progress >= 0) {
    progress += Time::Delta() * 60;
    // The three waves run at different speeds, 1, 0.8 and 0.66, so the pipe jitters and does not
    // trace a plain circle. The tilt stays within 1.5 degrees.
    offset.x = a * std::cos(progress);
    offset.y = a * std::sin(progress * 0.8f);
    rotation.z = std::sin(progress * 0.66f) * 1.5f;
  }
  // Written while still as well, which brings the pipe back to its place after StopThrill;
  // anything else that moves the object is overwritten.
  object->SetPosition(startPosition + offset);
  object->SetRotation(rotation.z);
  for (const Ref<Object>& child : object->Children()) child->SetRotation(rotation.z);
}
