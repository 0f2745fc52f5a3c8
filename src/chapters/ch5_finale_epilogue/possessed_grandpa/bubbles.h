#pragma once

#include <array>
#include <vector>

#include "chapters/chapter.h"

// One blood cell drifting through the body along a named path; the dark, evil ones drift the other way.
class mono_5_05B_A_MemoryBubble : public Component {
 public:
  Ref<Renderer> mesh;
  Ref<AnimationsFramework> animations;
  SequenceSlot coroutine;

  void OnCreate() override;

  // The cell drifts on lane `id`; an evil cell goes from the path's end to its start.
  void StartMemoryBubble(int id, bool evil, float scale, const std::string& bubblesSubname);
  void StopBubble();
  bool IsInUse() const;

 private:
  Sequence BubbleSequenceCoroutine(int id, bool evil, float scale, std::string bubblesSubname);
};

// Sends a blood cell down each of its lanes every 2 to 3 s, from a pool of forty. Lane 0 carries the evil cells.
class mono_5_05B_A_MemoryBubbleManager : public Component {
 public:
  static constexpr int kPoolSize = 40;
  static constexpr int kLanes = 4;

  // Set in the level: the suffix of this manager's path names. With one, only the first two lanes run.
  std::string bubblesSubname;
  std::vector<Ref<mono_5_05B_A_MemoryBubble>> bubbles;
  // The ready-made cell that the pool is made of.
  std::string memoryBubblePrefab;
  // Each lane's countdown to its next cell, in seconds.
  std::array<float, kLanes> time{};
  // Each lane's size of its cells, set in the level.
  std::array<float, kLanes> scale{1, 1, 1, 1};

  void OnCreate() override;
  void OnFrame() override;

  int LaneCount() const { return bubblesSubname.empty() ? kLanes : 2; }
  // The first cell of the pool that is not drifting, or none.
  Ref<mono_5_05B_A_MemoryBubble> GetBubble() const;
};

// A drop of blood that falls straight down from where it starts, 4.05 units in a second.
class mono_5_05B_A_BloodDropParticle : public Component {
 public:
  Ref<Renderer> mesh;
  Ref<AnimationsFramework> animations;
  SequenceSlot coroutine;

  void OnCreate() override;

  void StartParticle(Vec3 position);
  void StopParticle();
  bool IsInUse() const;

 private:
  Sequence ParticlesSequenceCoroutine(Vec3 position);
};

// Five drops of blood, for the spike that the right lung pipe throws him onto.
class mono_5_05B_A_BloodDropParticleManager : public Component {
 public:
  static constexpr int kPoolSize = 5;

  std::vector<Ref<mono_5_05B_A_BloodDropParticle>> particles;

  void OnCreate() override;

  // Does nothing while all five are falling.
  void StartParticle(Vec3 position);
  Ref<mono_5_05B_A_BloodDropParticle> GetParticle() const;
};
