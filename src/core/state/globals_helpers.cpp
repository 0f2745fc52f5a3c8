/*
 * Gathers helpers that move values over time, search the object hierarchy and run a sequence under
 * an input lock. The progress and interpolation helpers do one step per call, scaled by the frame
 * time, so their callers repeat them each frame. The volume and position changes are sequences
 * built on Over and have to be run by a component or awaited.
 */
#include "core/input/cursor_manager.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/world/time.h"

namespace {

Sequence MyCoroutineWrap(Sequence sequence, std::source_location where) {
  // A local of the coroutine, so it outlasts the wrapped sequence and the wait for the end of the
  // frame.
  InputLock lock(where);
  lock.BelongTo(CurrentSequence());
  co_await std::move(sequence);
  co_await EndOfFrame();
}

// No time at all is over at once, even in a frame in which the game stands still.
float ShareOf(float time, std::optional<float> deltaTime) {
  // A frame of 0.02 with a time of 0.5 gives 0.04, so about 25 such frames fill the progress.
  // Testing for 0 first also avoids dividing by it.
  return time == 0 ? 1 : deltaTime.value_or(Time::Delta()) / time;
}

}  // namespace

SequenceHandle Globals::StartCoroutineWithCursorManagement(Ref<Component> mb, Sequence seq,
                                                           std::source_location where) {
  return mb->Run(MyCoroutineWrap(std::move(seq), where));
}

bool Globals::IncrementProgress(float& p, float time, std::optional<float> deltaTime) {
  p = Clamp01(p + ShareOf(time, deltaTime));
  return p >= 1;
}

bool Globals::DecrementProgress(float& p, float time, std::optional<float> deltaTime) {
  p = Clamp01(p - ShareOf(time, deltaTime));
  return p <= 0;
}

float Globals::FloatInterpolation(float value, float target, float speed) {
  // Covers a share of the distance that is left, so the steps shrink: from 0 towards 10 at speed 5
  // and a frame of 0.02, the value goes to 1, then to 1.9. A share above 1, as after a long frame,
  // would overshoot and gives the target instead.
  const float share = speed * Time::Delta();
  return share > 1 ? target : value + (target - value) * share;
}

Vec2 Globals::Vector2Interpolation(Vec2 value, Vec2 target, float speed) {
  return {FloatInterpolation(value.x, target.x, speed), FloatInterpolation(value.y, target.y, speed)};
}

Vec3 Globals::Vector3Interpolation(Vec3 value, Vec3 target, float speed) {
  // The depth stays that of the value; the target's z is ignored.
  return {Vector2Interpolation(value, target, speed), value.z};
}

Sequence Globals::MusicChangeVolume(Ref<SoundSource> source, float vol, float time) {
  const float from = source->volume;
  co_await Over(time, [=](float progress) { source->volume = Lerp(from, vol, progress); });
  source->volume = vol;
}

Sequence Globals::ChangeLocalPositionToZero(Ref<Object> go, float time) {
  // Read when the function is called, as this is no coroutine itself. The z is read afresh at each
  // step, so a change of depth made meanwhile survives.
  const Vec2 from = go->LocalPosition();
  return Over(time, [=](float progress) { go->SetLocalPosition({from * (1 - progress), go->LocalPosition().z}); });
}

NameMap<Ref<Object>> Globals::GetChildrenFrom(Ref<Object> parent) {
  NameMap<Ref<Object>> children;
  if (!parent) return children;
  for (const Ref<Object>& child : parent->Children()) children.Set(child->name, child);
  return children;
}

Ref<Object> Globals::SearchHierarchyForBone(Ref<Object> current, std::string_view name) {
  for (const Ref<Object>& candidate : current->Subtree()) {
    if (candidate->name == name) return candidate;
  }
  return nullptr;
}

Ref<BoneFollower> Globals::UpdateBoneFollower(Ref<Object> go, std::string skeletonAnimatioName, std::string bone,
                                              bool followZ) {
  const Ref<BoneFollower> follower = go->FindOrAdd<BoneFollower>();
  follower->SetEnabled(false);
  follower->followZ = followZ;
  follower->Bind(std::move(skeletonAnimatioName), std::move(bone));
  return follower;
}

Vec3 Globals::RelativeToPivotOffset(float dir) {
  // Points from the head helper to the object when dir is 1, and the opposite way when it is -1.
  return dir * (glimkin->object->Position() - glimkin->GetHeadHelper()->Position());
}
