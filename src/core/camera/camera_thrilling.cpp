/*
 * Shakes the camera by writing a sine wave for each axis into `cameraOffsetThrilling`, in step
 * with a rumbling sound. A timed shake ends by itself through Settle, which clears the offset and
 * stops the sound.
 */
#include "core/camera/camera_thrilling.h"

#include "core/camera/camera_movement.h"
#include "core/state/globals.h"
#include "engine/base/random.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

DESCRIBE(CameraThrilling, Component) { type.DontStore(); }

namespace {

constexpr char kRumble[] = "Eartquake";
// Radians a second, across and up.
constexpr Vec2 kPace{40, 60};

}  // namespace

void CameraThrilling::StartThrill(float amplitude, float time) {
  coroutine = Run(ChaoticSineSequenceCoroutine(amplitude, time));
}

void CameraThrilling::StopThrill() {
  // Stopping the coroutine skips the Settle at its end, so it is called here.
  coroutine.Stop();
  Settle();
}

Sequence CameraThrilling::ChaoticSineSequenceCoroutine(float amplitude, float time) {
  const bool endless = time <= 0;
  const float shift = Random::Range(0, 2 * kPi);
  Globals::soundSystem->PlayManual(kRumble);
  for (float elapsed = Time::Delta(); endless || elapsed < time; elapsed += Time::Delta()) {
    // The random shift makes each shake start elsewhere in the wave. After 0.1 seconds the phases
    // are 4 and 6 radians past it.
    const Vec2 phase = shift + elapsed * kPace;
    object->Get<CameraMovement>()->cameraOffsetThrilling = amplitude * Vec3(std::cos(phase.x), std::sin(phase.y), 0);
    co_await NextFrame();
    // An endless shake may outlast the sound, which is then started again.
    if (endless && !Globals::soundSystem->IsPlayingManual(kRumble)) Globals::soundSystem->PlayManual(kRumble);
  }
  Settle();
}

void CameraThrilling::Settle() const {
  object->Get<CameraMovement>()->cameraOffsetThrilling = {};
  Globals::soundSystem->StopManual(kRumble);
}
