#include "chapters/ch2/mirror/mirror.h"
#include "chapters/ch2/toilet_room/deverur.h"
#include "chapters/ch2/toilet_room/machinery.h"

namespace {

constexpr int kScreamTrack = 1;
constexpr int kBreakTrack = 2;
constexpr int kHangingLoose = 4;
constexpr float kBreakSpeed = 0.5f;

std::string BreakOf(int step) { return fmt::format("{}break", step); }
std::string HangingLoop() { return fmt::format("{}break_idle", kHangingLoose); }

Ref<AItem> ElbowPipe() { return MainRoom()->Item("Pipe"); }

}  // namespace

DESCRIBE(item_2_04_Shelf, AItem) { STORED(state); }

void item_2_04_Shelf::RegisterItem() {
  animations->AddEventCallback("show_elbow_pipe", this, &item_2_04_Shelf::ShowElbowPipe);
  animations->SetTimeScale(scene->Item<item_2_04_FanSwitch>("FanSwitch")->GetSpeed());
  onTarget.Add(this, &item_2_04_Shelf::OnTarget);
}

void item_2_04_Shelf::DeverurScreamStart() { animations->Loop("scream_mix", kScreamTrack); }
void item_2_04_Shelf::DeverurScreamStop() { animations->StopAnimations(kScreamTrack); }

void item_2_04_Shelf::OnTarget() {
  if (state <= kHangingLoose && !CursorManager::pinnedItem) RunLocked(ReachShelfSequenceCoroutine());
}

// Out of his reach: all that he gets for trying is a scream.
Sequence item_2_04_Shelf::ReachShelfSequenceCoroutine() {
  Boy()->StopMove();
  Boy()->FaceTowards(object);
  Boy()->animations->Once("reach");
  scene->MoveCamera(scene->Helper("ShelfCameraViewHelper")->Position(), 1, {.ease = Ease::easeInOutSine});
  co_await Seconds(1);
  scene->ReturnMoveCamera(0.8f, Ease::easeOutSine);
  co_await Seconds(0.4f);
  co_await RunLocked(Deverur()->ShelfDefenseSequenceCoroutine());
}

Sequence item_2_04_Shelf::BreakSequenceCoroutine() {
  if (state >= kFallen) co_return;
  ++state;
  if (state == kFallen) {
    ForgetHint("image_2_04_hint5_scream_shelf");
    Disable();
  }
  animations->SetTimeScale(kBreakSpeed);
  animations->Once(BreakOf(state), kBreakTrack);
  if (state == kHangingLoose) Run(HangLooseSequenceCoroutine());
  co_await animations->ToEnd();
}

// The loose shelf starts to swing once it has come loose, and not over the break itself.
Sequence item_2_04_Shelf::HangLooseSequenceCoroutine() {
  co_await While([this] { return animations->IsPlaying(BreakOf(kHangingLoose), kBreakTrack); });
  if (state == kHangingLoose) animations->Loop(HangingLoop(), kBreakTrack);
}

void item_2_04_Shelf::ShowElbowPipe() {
  if (!isDeserializing) ElbowPipe()->ShowAndEnable();
  isDeserializing = false;
}

void item_2_04_Shelf::OnDeserialized() {
  if (state >= 1 && state <= kFallen) RunRestoring(this, RestoreBreakSequenceCoroutine());
}

Sequence item_2_04_Shelf::RestoreBreakSequenceCoroutine() {
  if (state == kFallen) isDeserializing = true;
  animations->SetStartPose();
  SpeedUpAnimation();
  animations->Once(BreakOf(state), kBreakTrack);
  co_await animations->ToEnd();
  if (state == kHangingLoose) animations->Loop(HangingLoop(), kBreakTrack);
  SlowDownAnimation();
  if (state == kFallen) ShowPipeLeftLying();
}

// A checkpoint can be written while the shelf falls, before the pipe has been shown: unless he has taken it since, or
// fitted it behind the mirror, it lies where it fell.
void item_2_04_Shelf::ShowPipeLeftLying() {
  const Ref<AItem> pipe = ElbowPipe();
  const bool fitted = Subroom("Subroom_Mirror")->Item<item_2_04A_Pipe>("Pipe")->pipeUsed;
  if (!pipe->IsCarried() && !fitted) pipe->ShowAndEnable();
}
