/*
 * Advances the game by one fixed frame. The clock is set first, since every later step reads it;
 * then come starts, physics, the pointer, frame steps, animation, sequences and late steps. Doomed
 * objects and a requested level change wait until after drawing, so a level is not replaced
 * beneath a running step.
 */
#include "engine/world/frame.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/physics/pick_collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/world/levels.h"
#include "engine/world/scheduler.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace {

// The remainder below one physics step is carried to the next frame; a time scale of 0 adds
// nothing to it.
double timeOwedToPhysics = 0;

void DispatchPointer() {
  const bool held = Input::IsHeld(MouseButton::Left);
  const Ref<Camera> camera = Camera::Main();
  std::optional<Vec2> point;
  // A lifted finger points nowhere, so a touch screen gives a point only while held.
  if (camera && (held || !Input::IsUsingTouchScreen())) point = camera->ScreenToWorld(Input::MousePosition());
  Picking::DispatchPointer(point, held);
}

}  // namespace

void Frame::Run(const std::function<void()>& draw) {
  ++Time::frame_;
  const float scale = Time::keptRunning_ > 0 ? 1 : Time::scale;
  Time::delta_ = Time::kFrame * scale;
  Time::now_ += scale / 60.0;
  Input::BeginFrame();

  World::RunPendingStarts();
  RunPhysicsSteps();
  DispatchPointer();
  World::RunFrameSteps();
  World::RunStep(FrameStep::Animate);
  Scheduler::Resume(Scheduler::Phase::Frame);
  World::RunStep(FrameStep::LateFrame);
  Audio::Advance();
  if (draw) draw();
  Scheduler::Resume(Scheduler::Phase::EndOfFrame);
  World::DestroyDoomed();
  Levels::CarryOutRequest();
}

void Frame::RunPhysicsSteps() {
  timeOwedToPhysics += Time::delta_;
  Time::inPhysicsStep_ = true;
  while (timeOwedToPhysics >= Time::physicsStep) {
    timeOwedToPhysics -= Time::physicsStep;
    World::RunStep(FrameStep::Physics);
    Physics::Step(Time::physicsStep);
    Scheduler::Resume(Scheduler::Phase::PhysicsStep);
  }
  Time::inPhysicsStep_ = false;
}
