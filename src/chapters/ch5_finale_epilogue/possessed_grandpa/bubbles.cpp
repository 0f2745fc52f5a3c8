/*
 * Moves blood cells along named paths and lets blood drops fall, both out of pools filled once at
 * creation. An enabled renderer is the only mark that a cell or drop is in use: its coroutine
 * switches the renderer on at the start and off at the end, and the managers take the first one
 * that is free. The cell manager works by itself on countdowns, while the drop manager waits for
 * calls to StartParticle.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/bubbles.h"

#include "engine/render/renderer.h"
#include "presentation/effects/pool.h"

namespace {

constexpr char kMemoryBubble[] = "Prefabs/5_05B_PossessedGrandpa/MemoryBubble";
constexpr char kBloodDrop[] = "Prefabs/5_05B_PossessedGrandpa/BloodDropPrefab";
constexpr char kCell[] = "skel_5_05B_A_blood_cell";
constexpr char kDrop[] = "skel_5_05B_A_blood_drop";

// A new cell sets off on a lane this often.
constexpr float kLaneLeast = 2;
constexpr float kLaneMost = 3;
// A drop falls this far in its second.
constexpr float kDropFall = 4.05f;
constexpr float kDropSeconds = 1;

Ref<Renderer> MeshOf(Ref<AnimationsFramework> animations) {
  // The renderer is read only after this look for the skeleton, which finds it.
  animations->LookForSkeletonAnimation();
  return animations->meshRenderer;
}

}  // namespace

void mono_5_05B_A_MemoryBubble::OnCreate() {
  animations = object->Child(kCell)->Get<AnimationsFramework>();
  mesh = MeshOf(animations);
  mesh->SetEnabled(false);
}

void mono_5_05B_A_MemoryBubble::StartMemoryBubble(int id, bool evil, float scale, const std::string& bubblesSubname) {
  coroutine = Run(BubbleSequenceCoroutine(id, evil, scale, bubblesSubname));
}

void mono_5_05B_A_MemoryBubble::StopBubble() {
  coroutine.Stop();
  // A stopped coroutine never reaches its own last line, so the renderer is switched off here;
  // otherwise the cell would count as in use and be lost to the pool.
  mesh->SetEnabled(false);
}

bool mono_5_05B_A_MemoryBubble::IsInUse() const { return mesh && mesh->IsEnabled(); }

// The suffix is taken by value because the coroutine outlives the call that starts it, and a
// reference could dangle.
Sequence mono_5_05B_A_MemoryBubble::BubbleSequenceCoroutine(int id, bool evil, float scale,
                                                            std::string bubblesSubname) {
  mesh->SetEnabled(true);
  animations->SetStartPose();
  // Picks one of five looks, E1 to E5 for an evil cell and G1 to G5 for the others.
  animations->Loop((evil ? "E" : "G") + std::to_string(1 + Random::Index(5)));
  animations->Loop("idle_mix", 1);
  // With the suffix "X", lane 2 takes "Path2X", while an evil cell takes "PathEvilX" whatever its
  // lane.
  const Ref<Path> path = Path::Named(evil ? "PathEvil" + bubblesSubname : "Path" + std::to_string(id) + bubblesSubname);
  object->SetLocalScale(Vec2(Random::Range(0.5f, 1) * scale));
  // One unit a second along the path.
  const float duration = path->Length();
  float progress = 0;
  while (true) {
    if (progress >= 1) break;
    Globals::IncrementProgress(progress, duration);
    // A quarter of the way through, an evil cell stands at 0.75 of its path and any other at 0.25.
    path->Place(object, evil ? 1 - progress : progress);
    co_await NextFrame();
  }
  mesh->SetEnabled(false);
}

void mono_5_05B_A_MemoryBubbleManager::OnCreate() {
  memoryBubblePrefab = kMemoryBubble;
  bubbles = FillPool<mono_5_05B_A_MemoryBubble>(object, memoryBubblePrefab, kPoolSize);
  // Random first countdowns keep the lanes from all sending a cell in the first frame.
  for (float& countdown : time) countdown = Random::Range(kLaneLeast, kLaneMost);
}

void mono_5_05B_A_MemoryBubbleManager::OnFrame() {
  for (int id = 0; id < LaneCount(); ++id) {
    time[id] -= Time::Delta();
    if (time[id] >= 0) continue;
    // Wound up again before the pool is asked, so with all forty cells out the lane just misses a
    // turn.
    time[id] = Random::Range(kLaneLeast, kLaneMost);
    if (const Ref<mono_5_05B_A_MemoryBubble> cell = GetBubble()) {
      cell->StartMemoryBubble(id, id == 0, scale[id], bubblesSubname);
    }
  }
}

Ref<mono_5_05B_A_MemoryBubble> mono_5_05B_A_MemoryBubbleManager::GetBubble() const { return FirstFree(bubbles); }

void mono_5_05B_A_BloodDropParticle::OnCreate() {
  animations = object->Child(kDrop)->Get<AnimationsFramework>();
  mesh = MeshOf(animations);
  mesh->SetEnabled(false);
}

void mono_5_05B_A_BloodDropParticle::StartParticle(Vec3 position) {
  coroutine = Run(ParticlesSequenceCoroutine(position));
}

void mono_5_05B_A_BloodDropParticle::StopParticle() {
  coroutine.Stop();
  mesh->SetEnabled(false);
}

bool mono_5_05B_A_BloodDropParticle::IsInUse() const { return mesh && mesh->IsEnabled(); }

Sequence mono_5_05B_A_BloodDropParticle::ParticlesSequenceCoroutine(Vec3 position) {
  mesh->SetEnabled(true);
  object->SetPosition(position);
  object->SetLocalScale(Vec2(Random::Range(0.9f, 1)));
  animations->Once("idle");
  float progress = 0;
  while (progress < 1) {
    Globals::IncrementProgress(progress, kDropSeconds);
    // Reckoned from the start position each frame, so no error adds up: after half a second the
    // drop is 2.025 units down.
    object->SetPosition(position + Vec3(0, -kDropFall * progress, 0));
    co_await NextFrame();
  }
  mesh->SetEnabled(false);
}

void mono_5_05B_A_BloodDropParticleManager::OnCreate() {
  particles = FillPool<mono_5_05B_A_BloodDropParticle>(object, kBloodDrop, kPoolSize);
}

Ref<mono_5_05B_A_BloodDropParticle> mono_5_05B_A_BloodDropParticleManager::GetParticle() const {
  return FirstFree(particles);
}

void mono_5_05B_A_BloodDropParticleManager::StartParticle(Vec3 position) {
  if (const Ref<mono_5_05B_A_BloodDropParticle> drop = GetParticle()) drop->StartParticle(position);
}

REGISTER(mono_5_05B_A_MemoryBubble, Component);
DESCRIBE(mono_5_05B_A_MemoryBubbleManager, Component) {
  FIELD(bubblesSubname);
  FIELD(scale);
}
REGISTER(mono_5_05B_A_BloodDropParticle, Component);
REGISTER(mono_5_05B_A_BloodDropParticleManager, Component);
