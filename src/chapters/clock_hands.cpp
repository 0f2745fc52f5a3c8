/*
 * Turns the two hands of a clock to the local time in every frame, and keeps the shared hour up to
 * date.
 */
#include "chapters/clock_hands.h"

#include "engine/world/describe.h"
#include "engine/world/object.h"
#include "engine/world/time.h"

namespace {

// At 3 the hour hand stands at 3 * -30 = -90 degrees.
constexpr float kDegreesPerHour = -30;
constexpr float kDegreesPerMinute = -6;

}  // namespace

void mono_1_01_ClockH::UpdateHour() {
  // make12 gives 12 for midnight and 3 for 15.
  hour = static_cast<float>(std::chrono::make12(Time::LocalTimeOfDay().hours()).count());
}

void mono_1_01_ClockH::OnFrame() {
  UpdateHour();
  object->SetLocalRotation(hour * kDegreesPerHour);
}

DESCRIBE(mono_1_01_ClockH, Component) {
  type.Shown("hour", [](const Self& /*hand*/) { return Self::hour; });
}

class mono_1_01_ClockM : public Component {
 public:
  void OnFrame() override {
    object->SetLocalRotation(static_cast<float>(Time::LocalTimeOfDay().minutes().count()) * kDegreesPerMinute);
  }
};
REGISTER(mono_1_01_ClockM, Component);
